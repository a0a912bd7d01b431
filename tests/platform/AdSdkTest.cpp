/*
 * Drives the ad SDK through loading, showing, banners, consent and shutdown on a simulated clock
 * that moves only when a test ticks it. A test configures the SDK, starts requests, runs a number
 * of frames and then compares two records: the callbacks, and the JSON lines sent to a listener.
 * The SDK is process-wide state, so the fixture shuts it down before and after a test, and tests
 * that try several settings do so between cases. Settings are fixed per session, and the consent
 * file is kept in a temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSdk.h"

using namespace rb;

namespace {

// The tick length used throughout. Times in the tests are counted in these frames, so 0.5 s is
// exactly 30 ticks.
constexpr double kFrame = 1.0 / 60.0;

// What the callbacks saw, written on the SDK's worker and read by the test.
struct Recorder {
    // Guards the three fields below. It is not recursive, so Events and Has must not be called
    // while a test holds it.
    std::mutex mutex;
    std::vector<std::string> events;
    std::set<std::thread::id> threads;
    bool allOnWorker = true;

    void Add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        threads.insert(std::this_thread::get_id());
        // Once one callback has arrived on another thread this stays false, so a single stray call
        // cannot be hidden by later correct ones.
        allOnWorker = allOnWorker && AdSdk::IsWorkerThread();
    }
    // Returns a copy, so the caller can compare or search it without holding the lock while the
    // worker adds more.
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    bool Has(const std::string& event) {
        auto e = Events();
        return std::find(e.begin(), e.end(), event) != e.end();
    }
    // The handlers capture this recorder, which must outlive the ad's session. As a fixture member
    // it does, because TearDown shuts the SDK down first. Failures and payments carry their
    // details in the text, such as "paid:USD:8000", so one comparison checks order and values
    // together.
    FullScreenAdEvents FullScreen() {
        return {.opened = [this] { Add("opened"); },
                .closed = [this] { Add("closed"); },
                .impression = [this] { Add("impression"); },
                .click = [this] { Add("click"); },
                .failedToShow = [this](const AdError& e) { Add(std::string("failed-to-show:") + AdErrorName(e.code)); },
                .paid = [this](const AdValue& v) { Add("paid:" + v.currencyCode + ":" + std::to_string(v.valueMicros)); }};
    }
};

class AdSdkTest : public ::testing::Test {
protected:
    std::string dir;
    std::vector<nlohmann::json> lines;  // the SDK's output lines
    int listener = 0;
    Recorder rec;

    void SetUp() override {
        // Ends any session left by an earlier test in this process, so that its clock, ads and
        // consent state do not carry over.
        AdSdk::Shutdown();
        dir = (std::filesystem::temp_directory_path() /
               ("rb-ads-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        // A leftover folder could hold a consent answer, and the SDK would then skip the form that
        // a consent test expects.
        std::filesystem::remove_all(dir);
        Configure({});
        // The listener stays registered across AdSdk::Shutdown. Tests that restart the SDK
        // therefore clear the lines and do not add a second listener, which would record every
        // line twice.
        listener = AdSdk::AddListener([this](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override {
        // Removed before the shutdown because the handler captures this fixture, and a line sent
        // later would reach freed memory.
        AdSdk::RemoveListener(listener);
        AdSdk::Shutdown();
        std::filesystem::remove_all(dir);
    }
    std::string ConsentPath() const { return dir + "/ad-consent.json"; }
    void Configure(const std::map<std::string, std::string>& overrides) {
        AdSettings s = AdSettings::Load("", overrides, false);
        // Redirects the kept answer into the test's own folder, so tests neither read nor
        // overwrite a consent file from a real run.
        s.consentFile = ConsentPath();
        AdSdk::Configure(s);
    }
    static void Run(double seconds) {
        // The time is rounded to whole frames first, so 0.2 s is 12 ticks and adding up fractions
        // cannot gain or lose one. Tests read callback results straight after this returns, so
        // they rely on a tick having delivered its callbacks.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) AdSdk::Tick(kFrame);
    }
    // The "event" of every output line, optionally of one format.
    std::vector<std::string> LineEvents(const std::string& format = "") const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (format.empty() || l.value("format", "") == format) out.push_back(l["event"].get<std::string>());
        return out;
    }
    // Returns null when the load fails. The callback writes to locals by reference, so the result
    // has to arrive within the 0.2 s run below; with a longer latency configured, it would write
    // to variables that no longer exist.
    template <class T>
    std::shared_ptr<T> LoadNow(const std::string& unit) {
        std::shared_ptr<T> loaded;
        std::mutex m;
        T::Load(unit, [&](std::shared_ptr<T> ad, std::optional<AdError>) {
            std::lock_guard lock(m);
            loaded = std::move(ad);
        });
        // Twelve ticks, twice the default latency of 0.1 s.
        Run(0.2);
        std::lock_guard lock(m);
        return loaded;
    }
};

// ---------------------------------------------------------------- loads

TEST_F(AdSdkTest, LoadResultFollowsSettingsAndArrivesAfterTheLatency) {
    struct Case {
        std::map<std::string, std::string> settings;
        std::string unit;
        std::optional<AdErrorCode> error;
    };
    // Shows which setting wins: a key for one format touches that format alone, while the bare
    // "error" reaches all. The last two rows need no setting, since an empty or malformed unit is
    // refused as an invalid request.
    const Case cases[] = {
        {{}, AdTestUnits::kInterstitial, std::nullopt},
        {{{"fill.interstitial", "0"}}, AdTestUnits::kInterstitial, AdErrorCode::NoFill},
        {{{"fill.rewarded", "0"}}, AdTestUnits::kInterstitial, std::nullopt},  // other formats unaffected
        {{{"error.interstitial", "network"}}, AdTestUnits::kInterstitial, AdErrorCode::Network},
        {{{"error", "internal"}}, AdTestUnits::kInterstitial, AdErrorCode::Internal},
        {{}, "", AdErrorCode::InvalidRequest},
        {{}, "ca-app-pub-123/456", AdErrorCode::InvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit + " " + (c.settings.empty() ? "" : c.settings.begin()->first));
        AdSdk::Shutdown();
        auto s = c.settings;
        // Fixes the latency for every row, so that failures are also shown to wait for it and not
        // to return at once.
        s["latency.interstitial"] = "0.5";
        Configure(s);
        lines.clear();
        bool called = false;
        std::shared_ptr<InterstitialAd> ad;
        std::optional<AdError> error;
        InterstitialAd::Load(c.unit, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
            called = true;
            ad = std::move(a);
            error = std::move(e);
        });
        // 29 frames are about 0.483 s, just short of the 0.5 s latency. The next frame reaches it,
        // so the test pins the arrival to one exact tick.
        Run(29 * kFrame);
        EXPECT_FALSE(called) << "before the latency";
        Run(kFrame);
        ASSERT_TRUE(called);
        EXPECT_EQ(error.has_value(), c.error.has_value());
        // A load gives either an ad or an error, not both and not neither.
        EXPECT_EQ(bool(ad), !c.error.has_value());
        if (c.error && error) {
            EXPECT_EQ(error->code, *c.error) << error->ToString();
            EXPECT_FALSE(error->message.empty());
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["event"], c.error ? "load-failed" : "loaded");
        EXPECT_EQ(lines[0]["format"], "interstitial");
        EXPECT_EQ(lines[0]["unit"], c.unit);
        if (ad) {
            EXPECT_TRUE(ad->CanShow());
        }
    }
}

TEST_F(AdSdkTest, PartialFillIsTheSameDrawForTheSameSeed) {
    auto draws = [this](const std::string& seed) {
        // A restart puts the random sequence back to its seed. Without it the second run with seed
        // 7 would continue the sequence and give other draws.
        AdSdk::Shutdown();
        Configure({{"fill.rewarded", "0.5"}, {"seed", seed}});
        // Shared with the callbacks, so the string stays valid for as long as any of them is still
        // held by the SDK.
        auto filled = std::make_shared<std::string>();
        for (int i = 0; i < 32; ++i)
            RewardedAd::Load(AdTestUnits::kRewarded, [filled](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
                *filled += ad ? '1' : '0';
            });
        Run(0.2);
        return *filled;
    };
    std::string a = draws("7");
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a, draws("7"));
    EXPECT_NE(a, draws("8"));
    auto ones = std::count(a.begin(), a.end(), '1');
    // With a fill of 0.5 about 16 of 32 loads succeed. The wide limits only rule out a draw that
    // nearly always gives the same answer, and as the seed is fixed the result does not vary
    // between runs.
    EXPECT_GT(ones, 4);
    EXPECT_LT(ones, 28);
}

// ---------------------------------------------------------------- showing

TEST_F(AdSdkTest, ShownInterstitialOpensReportsAndClosesAfterItsLength) {
    auto ad = LoadNow<InterstitialAd>(AdTestUnits::kInterstitial);
    ASSERT_TRUE(ad);
    ad->SetEvents(rec.FullScreen());
    ad->Show();
    // The ad is used up at the call itself, before a tick has opened it, so a quick second Show
    // cannot pass the check.
    EXPECT_FALSE(ad->CanShow());
    Run(kFrame);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"opened", "impression", "paid:USD:8000"}));

    AdOverlay o = AdSdk::Overlay();
    EXPECT_EQ(o.kind, AdOverlayKind::FullScreenAd);
    EXPECT_EQ(o.format, AdFormat::Interstitial);
    // One frame has passed, leaving about 1.98 s. The countdown rounds up, so it still reads 2.
    EXPECT_EQ(o.CountdownSeconds(), 2);
    ASSERT_TRUE(o.Button("close") && o.Button("click"));
    const AdRect click = o.Button("click")->rect;
    EXPECT_TRUE(AdSdk::OnOverlayTap(click.CenterX(), click.CenterY()));
    // The second tap is still taken by the overlay, but the event list below holds one "click".
    EXPECT_TRUE(AdSdk::OnOverlayTap(click.CenterX(), click.CenterY()));  // one click per view
    EXPECT_TRUE(AdSdk::OnOverlayTap(5, 5));                              // the overlay takes every tap

    // This runs 117 frames, 118 with the one above, and leaves two frames or 0.033 s. The
    // countdown therefore reads 1 and the ad is still open; the two frames after it complete the
    // 120 of the 2 s length.
    Run(2.0 - 3 * kFrame);
    EXPECT_FALSE(rec.Has("closed"));
    EXPECT_EQ(AdSdk::Overlay().CountdownSeconds(), 1);
    Run(2 * kFrame);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"opened", "impression", "paid:USD:8000", "click", "closed"}));
    EXPECT_FALSE(AdSdk::Overlay().Visible());
    EXPECT_EQ(LineEvents("interstitial"), (std::vector<std::string>{"loaded", "shown", "clicked", "closed"}));
    // The "by" field tells an ad that ran out from one that was closed by a button or a call.
    EXPECT_EQ(lines.back()["by"], "end");
}

TEST_F(AdSdkTest, AnAdShowsOnceAndNotOverAnother) {
    auto first = LoadNow<InterstitialAd>(AdTestUnits::kInterstitial);
    auto second = LoadNow<AppOpenAd>(AdTestUnits::kAppOpen);
    ASSERT_TRUE(first && second);
    first->SetEvents(rec.FullScreen());
    // Both ads report to one recorder, so the checks below tell them apart by the error name and
    // not by the event alone.
    second->SetEvents(rec.FullScreen());
    first->Show();
    second->Show();  // over the first
    Run(kFrame);
    EXPECT_TRUE(rec.Has("failed-to-show:another-ad-showing"));
    EXPECT_TRUE(second->CanShow()) << "a refused show does not use the ad up";
    // The first ad has to be gone before it is shown again, otherwise the refusal would be for
    // another ad on screen and not for reuse. With the frame above, this is one tick more than its
    // 2 s.
    Run(2.0);
    first->Show();  // again
    Run(kFrame);
    EXPECT_TRUE(rec.Has("failed-to-show:ad-reused"));
    EXPECT_FALSE(AdSdk::Overlay().Visible());
    EXPECT_EQ(LineEvents("interstitial").back(), "show-failed");
}

TEST_F(AdSdkTest, RewardIsEarnedOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        double closeAfter;  // < 0: watch it out
        bool byButton;
        bool earned;
    };
    // The rewarded ad lasts 3 s, so 2.9 closes it just before the reward is due. The button and
    // the call take separate paths and must both end without one.
    const Case cases[] = {{"watched", -1, false, true},
                          {"closed early by the script", 2.9, false, false},
                          {"closed early by the button", 1.0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSdk::Shutdown();
        Configure({});
        lines.clear();
        auto ad = LoadNow<RewardedAd>(AdTestUnits::kRewarded);
        ASSERT_TRUE(ad);
        // The counters are shared with the callbacks because the ad belongs to a session that ends
        // only when the next case shuts it down.
        auto rewards = std::make_shared<std::vector<std::string>>();
        auto closed = std::make_shared<int>(0);
        ad->SetEvents({.closed = [closed] { ++*closed; }});
        ad->Show([rewards](const AdReward& r) { rewards->push_back(r.type + ":" + std::to_string(r.amount)); });
        if (c.closeAfter >= 0) {
            Run(c.closeAfter);
            if (c.byButton) {
                AdRect r = AdSdk::Overlay().Button("close")->rect;
                EXPECT_TRUE(AdSdk::OnOverlayTap(r.CenterX(), r.CenterY()));
            } else {
                EXPECT_TRUE(AdSdk::CloseShownAd());
            }
        }
        // Running on after an early close proves that the reward does not still arrive at the 3 s
        // mark, and that the ad closes once.
        Run(4.0);  // longer than the rewarded length (3 s)
        EXPECT_EQ(*closed, 1);
        EXPECT_EQ(*rewards, c.earned ? std::vector<std::string>{"coins:10"} : std::vector<std::string>{});
        auto events = LineEvents("rewarded");
        EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), c.earned ? 1 : 0);
        // The closing line carries the result in both cases, so a reader of the output need not
        // look for a missing "reward" line.
        EXPECT_EQ(lines.back()["earned"], c.earned);
        std::string why;
        EXPECT_FALSE(AdSdk::CloseShownAd(&why));
        EXPECT_EQ(why, "no ad is on screen");
    }
}

TEST_F(AdSdkTest, InteractiveAdWaitsForItsCloseButtonAfterTheEnd) {
    Configure({{"interactive", "true"}});
    auto ad = LoadNow<RewardedAd>(AdTestUnits::kRewarded);
    ASSERT_TRUE(ad);
    ad->SetEvents(rec.FullScreen());
    ad->Show([this](const AdReward&) { rec.Add("earned"); });
    // Ten seconds are far beyond the 3 s length. The reward is given when the ad ends and does not
    // wait for the button.
    Run(10);
    EXPECT_TRUE(rec.Has("earned"));
    EXPECT_FALSE(rec.Has("closed"));
    AdOverlay o = AdSdk::Overlay();
    EXPECT_TRUE(o.finished);
    EXPECT_EQ(o.CountdownSeconds(), 0);
    AdRect close = o.Button("close")->rect;
    AdSdk::OnOverlayTap(close.CenterX(), close.CenterY());
    Run(kFrame);
    EXPECT_TRUE(rec.Has("closed"));
}

// ---------------------------------------------------------------- banners

TEST_F(AdSdkTest, BannersDrawAtTheirPlaceOnceLoadedAndTakeTaps) {
    // The key covers the standard banner alone; the adaptive banner and the rectangle have their
    // own and still load.
    Configure({{"error.banner", "no-fill"}});
    auto adaptive = BannerView::Create(AdTestUnits::kAdaptiveBanner, AdSize::AnchoredAdaptive(), AdPosition::Bottom);
    auto rect = BannerView::Create(AdTestUnits::kMediumRectangle, AdSize::MediumRectangle(), AdPosition::Center);
    auto failing = BannerView::Create(AdTestUnits::kBanner, AdSize::Banner(), AdPosition::Top);
    adaptive->SetEvents({.loaded = [this] { rec.Add("adaptive loaded"); },
                         .impression = [this] { rec.Add("adaptive impression"); },
                         .click = [this] { rec.Add("adaptive click"); },
                         .opened = [this] { rec.Add("adaptive opened"); },
                         .closed = [this] { rec.Add("adaptive closed"); }});
    failing->SetEvents({.failedToLoad = [this](const AdError& e) { rec.Add(std::string("banner ") + AdErrorName(e.code)); }});
    adaptive->Load();
    rect->Load();
    failing->Load();
    // Hiding a banner while it loads does not cancel the load. The later Show then draws it at
    // once, without another request or tick.
    rect->Hide();
    EXPECT_TRUE(AdSdk::Banners().empty()) << "nothing drawn before a load lands";
    Run(0.2);

    EXPECT_TRUE(rec.Has("adaptive loaded") && rec.Has("adaptive impression") && rec.Has("banner no-fill"));
    auto shown = AdSdk::Banners();
    ASSERT_EQ(shown.size(), 1u);  // the rectangle is hidden, the standard one failed
    EXPECT_EQ(shown[0].format, AdFormat::AdaptiveBanner);
    EXPECT_FLOAT_EQ(shown[0].rect.x, 0);
    // A banner at the bottom has y = 0, so overlay positions count upwards from the lower edge of
    // the screen.
    EXPECT_FLOAT_EQ(shown[0].rect.y, 0);
    EXPECT_FLOAT_EQ(shown[0].rect.w, 720);  // full width: 360 dp at 2 px per dp
    EXPECT_FLOAT_EQ(shown[0].rect.h, 2 * AdSize::AdaptiveHeight(360));

    rect->Show();
    shown = AdSdk::Banners();
    ASSERT_EQ(shown.size(), 2u);
    // A medium rectangle is 300 by 250 dp, which at 2 px per dp is 600 by 500. Centred on a height
    // of 1280 it starts at y = 390.
    EXPECT_FLOAT_EQ(rect->WidthPixels(), 600);
    EXPECT_FLOAT_EQ(shown[1].rect.y, (1280 - 500) / 2.0f);

    EXPECT_TRUE(AdSdk::OnOverlayTap(360, 10));
    // A tap that misses the banners is returned as not taken, so it can go on to the game. A
    // full-screen ad, in contrast, takes every tap.
    EXPECT_FALSE(AdSdk::OnOverlayTap(360, 1000)) << "outside every banner";
    adaptive->Destroy();
    adaptive->Show();  // does nothing once destroyed
    Run(kFrame);
    EXPECT_TRUE(rec.Has("adaptive click") && rec.Has("adaptive opened") && rec.Has("adaptive closed"));
    // The one left is the rectangle, so destroying a banner does not disturb the others.
    ASSERT_EQ(AdSdk::Banners().size(), 1u);
    EXPECT_EQ(LineEvents("adaptive-banner"), (std::vector<std::string>{"loaded", "shown", "clicked", "hidden"}));
}

// ---------------------------------------------------------------- consent

TEST_F(AdSdkTest, ConsentAnswerIsKeptInItsOwnFileAndNotAskedAgain) {
    for (const char* answer : {"obtained", "denied"}) {
        SCOPED_TRACE(answer);
        // The second answer needs a first run of its own; the file kept from "obtained" would
        // otherwise stop the form from being asked for.
        std::filesystem::remove_all(dir);
        auto firstRun = [&] {
            AdSdk::Shutdown();
            Configure({{"consent.required", "true"}, {"consent.answer", answer}});
            lines.clear();
            // Starts out holding an error, so a callback that does not arrive fails the test
            // instead of passing as success.
            std::optional<AdError> error{AdError{}};
            AdSdk::RequestConsentInfoUpdate({}, [&](std::optional<AdError> e) {
                error = e;
                // The form is requested from inside the update's callback, once the status is
                // known. In the second run the kept answer means that the status is not Required
                // and this step is skipped.
                if (AdSdk::GetConsentStatus() == ConsentStatus::Required)
                    AdSdk::LoadAndShowConsentFormIfRequired([&](std::optional<AdError> e2) { error = e2; });
            });
            Run(3 * kFrame);
            EXPECT_FALSE(error) << error->ToString();
        };
        firstRun();
        bool obtained = std::string(answer) == "obtained";
        EXPECT_EQ(AdSdk::GetConsentStatus(), obtained ? ConsentStatus::Obtained : ConsentStatus::Denied);
        EXPECT_EQ(AdSdk::CanRequestAds(), obtained);
        EXPECT_EQ(LineEvents(), (std::vector<std::string>{"consent-status", "consent"}));
        std::ifstream in(ConsentPath());
        ASSERT_TRUE(in) << "kept in " << ConsentPath();
        EXPECT_EQ(nlohmann::json::parse(in)["answer"], answer);

        firstRun();  // the next run: the kept answer, no form
        EXPECT_EQ(AdSdk::GetConsentStatus(), obtained ? ConsentStatus::Obtained : ConsentStatus::Denied);
        EXPECT_EQ(LineEvents(), (std::vector<std::string>{"consent-status"}));
    }
}

TEST_F(AdSdkTest, InteractiveConsentFormWaitsForATap) {
    Configure({{"consent.required", "true"}, {"interactive", "true"}});
    bool answered = false;
    AdSdk::RequestConsentInfoUpdate({}, [&](std::optional<AdError>) {
        AdSdk::LoadAndShowConsentFormIfRequired([&](std::optional<AdError> e) { answered = !e; });
    });
    // Without the interactive setting the form answers itself within a few frames. Here a whole
    // second passes and it still waits.
    Run(1.0);
    AdOverlay o = AdSdk::Overlay();
    ASSERT_EQ(o.kind, AdOverlayKind::ConsentForm);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(AdSdk::CloseShownAd()) << "only an answer closes the form";
    ASSERT_TRUE(o.Button("deny"));
    AdRect deny = o.Button("deny")->rect;
    EXPECT_TRUE(AdSdk::OnOverlayTap(deny.CenterX(), deny.CenterY()));
    Run(kFrame);
    EXPECT_TRUE(answered);
    EXPECT_EQ(AdSdk::GetConsentStatus(), ConsentStatus::Denied);
    EXPECT_FALSE(AdSdk::Overlay().Visible());

    // A reset removes the file as well as the status in memory; if the file stayed, the next run
    // would bring the old answer back.
    AdSdk::ResetConsent();
    EXPECT_FALSE(std::filesystem::exists(ConsentPath()));
    EXPECT_EQ(AdSdk::GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(AdSdkTest, ConsentNotRequiredOrUnderAgeNeedsNoForm) {
    struct Case {
        bool required, underAge;
    };
    // The second case shows that being under age overrides a consent requirement: the status
    // becomes NotRequired and ads may be requested.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        AdSdk::Shutdown();
        Configure({{"consent.required", c.required ? "true" : "false"}});
        lines.clear();
        AdSdk::RequestConsentInfoUpdate({c.underAge}, [](std::optional<AdError>) {
            // The callback may be null when the caller does not need the result.
            AdSdk::LoadAndShowConsentFormIfRequired(nullptr);
        });
        Run(3 * kFrame);
        EXPECT_EQ(AdSdk::GetConsentStatus(), ConsentStatus::NotRequired);
        EXPECT_TRUE(AdSdk::CanRequestAds());
        EXPECT_EQ(LineEvents(), (std::vector<std::string>{"consent-status"}));
        EXPECT_FALSE(std::filesystem::exists(ConsentPath()));
    }
}

// ---------------------------------------------------------------- threads and sessions

TEST_F(AdSdkTest, EveryCallbackRunsOnTheWorkerThread) {
    Configure({{"error.medium-rectangle", "network"}, {"consent.error", "network"}});
    int appListener =
        AdSdk::AddAppStateListener([this](AdAppState s) { rec.Add(std::string("app ") + AdAppStateName(s)); });
    AdSdk::RequestConsentInfoUpdate({}, [this](std::optional<AdError> e) { rec.Add(e ? "consent error" : "consent"); });
    AdSdk::Initialize([this](const AdInitStatus& s) { rec.Add(s.ready ? "init" : "init?"); });
    RewardedAd::Load(AdTestUnits::kRewarded, [this](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
        rec.Add("rewarded loaded");
        // The ad can be used unchecked because the default fill of 1 makes this load succeed. The
        // test keeps no pointer after the callback returns, yet expects "closed", so the SDK has
        // to keep a shown ad alive itself.
        ad->SetEvents(rec.FullScreen());
        ad->Show([this](const AdReward&) { rec.Add("earned"); });  // from the worker: allowed
    });
    // The unit is the standard banner's but the size is the rectangle's, and the failure set for
    // medium-rectangle applies. The format follows the size, not the unit.
    auto banner = BannerView::Create(AdTestUnits::kBanner, AdSize::MediumRectangle(), AdPosition::Center);
    banner->SetEvents({.failedToLoad = [this](const AdError&) { rec.Add("banner failed"); }});
    banner->Load();
    AdSdk::SetAppState(AdAppState::Background);
    // Long enough for the 0.1 s latency and the 3 s rewarded ad. The inspector is opened
    // afterwards, when the screen is free.
    Run(4.0);
    AdSdk::OpenAdInspector([this](std::optional<AdError> e) { rec.Add(e ? "inspector error" : "inspector closed"); });
    EXPECT_EQ(AdSdk::Overlay().kind, AdOverlayKind::Inspector);
    Run(1.0);  // without a window the inspector closes itself
    AdSdk::RemoveAppStateListener(appListener);

    for (const char* e : {"consent error", "init", "rewarded loaded", "opened", "impression", "earned", "closed",
                          "banner failed", "app Background", "inspector closed"})
        EXPECT_TRUE(rec.Has(e)) << e;
    // Taken only after the loop above, because Has locks the same mutex and would deadlock if
    // called from here on.
    std::lock_guard lock(rec.mutex);
    EXPECT_TRUE(rec.allOnWorker);
    EXPECT_EQ(rec.threads.size(), 1u);
    // Shows that the one thread seen is not the test's own, which the count of 1 alone would not
    // prove.
    EXPECT_EQ(rec.threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(AdSdkTest, ShutdownDropsPendingWorkAndEndsTheSessionsAds) {
    auto kept = LoadNow<InterstitialAd>(AdTestUnits::kInterstitial);
    ASSERT_TRUE(kept);
    bool called = false;
    // This load is still waiting for its latency when the shutdown comes. Its callback captures a
    // local by reference and must be dropped, not called late.
    InterstitialAd::Load(AdTestUnits::kInterstitial, [&](auto, auto) { called = true; });
    kept->Show();
    AdSdk::Shutdown();
    EXPECT_FALSE(AdSdk::Overlay().Visible());
    Run(1.0);
    EXPECT_FALSE(called);
    // Holding the pointer does not keep the ad usable: it belongs to the session that ended.
    EXPECT_FALSE(kept->CanShow());
    // The 60 ticks above are counted from zero, so the time of the 0.2 s load is gone.
    EXPECT_NEAR(AdSdk::Now(), 1.0, 1e-9) << "a new session's clock";
}

} // namespace

// Settings come from outside (a file, the command line): a reward type that is
// not valid UTF-8 reaches the JSON lines as U+FFFD instead of aborting the run.
TEST_F(AdSdkTest, ARewardTypeOfInvalidUtf8IsReportedReplaced) {
    Configure({{"reward.type", "coin\xff"}});
    auto ad = LoadNow<RewardedAd>(AdTestUnits::kRewarded);
    ASSERT_TRUE(ad);
    std::string type;
    ad->Show([&type](const AdReward& r) { type = r.type; });
    Run(4.0);
    // The game's callback receives the configured bytes unchanged; the replacement applies to the
    // JSON output alone.
    EXPECT_EQ(type, "coin\xff");
    bool reported = false;
    // The three bytes are U+FFFD in UTF-8. The dump does not escape non-ASCII text by default, so
    // they can be searched for as they stand.
    for (const auto& l : lines) reported = reported || l.dump().find("coin\xef\xbf\xbd") != std::string::npos;
    EXPECT_TRUE(reported);
}
