/*
 * Moves balls between tubes in two presses, and can work out the moves that finish the sort. The
 * first press raises a tube's last child and takes it out of the tube; the second makes it the
 * last child of the chosen tube, and its landing runs CheckCondition, which may call Win. The
 * scene's children are the only record of where balls are, so SolutionFromHere reads them into
 * lists of colour numbers, searches those with ShortestSort and writes the moves as script lines.
 */
#include "levels/Level27.h"

#include <algorithm>
#include <optional>
#include <queue>
#include <sstream>
#include <unordered_set>
#include <utility>

#include "core/GameplayHandler.h"
#include "levels/ObjectArg.h"
#include "core/SoundManager.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Time.h"
#include "platform/motion/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/scene/World.h"
#include "platform/scene/ComponentRegistry.h"

void Level27::ButtonPressed(const std::string& tube) { ButtonPressed(ObjectArg(*this, tube)); }

// Off when a drop starts and on again at the landing. Empty refs and tubes without a button are
// passed over.
void Level27::SetTubesInteractable(bool on) {
    for (auto& tube : allTubes)
        if (tube)
            if (auto* button = tube->GetComponent<rb::UiButton>()) button->SetInteractable(on);
}

void Level27::ButtonPressed(rb::GameObject* tube) {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->DownPress);
    if (isWin || isPressing || !tube) return;
    rb::World* world = Owner().GetWorld();
    if (isBallSelected) {
        // A tube with five balls refuses the drop, and the ball stays lifted for another choice.
        if (tube->ChildCount() > 4 || !ball) return;
        SetTubesInteractable(false);
        ball->SetParent(tube);
        if (world) rb::Canvas::LayoutAll(*world);  // its anchored position, seen from the tube
        // The ball is already a child here, so the count includes it: the first ball rests at 120,
        // the fifth at 100 * 4 + 120 = 520.
        const float restY = kBallStep * float(tube->ChildCount() - 1) + kBottomY;
        rb::GameObject* moving = ball.Get();
        rb::Tweens::AnchorPosX(moving, 0, kSpeed)
            .SetSpeedBased()
            .SetEase(rb::Ease::Linear)
            .OnComplete([this, moving, restY] {
                rb::Tweens::AnchorPosY(moving, restY, kSpeed)
                    .SetSpeedBased()
                    .SetEase(rb::Ease::Linear)
                    .OnComplete([this] {
                        ball.Reset();
                        isBallSelected = false;
                        isPressing = false;
                        SetTubesInteractable(true);
                        CheckCondition();
                    });
            });
        return;
    }
    if (tube->ChildCount() == 0) return;
    // Blocks further presses until the ball is up; set after the empty-tube test, which would
    // otherwise leave it on with no tween to clear it.
    isPressing = true;
    ball = tube->Child(tube->ChildCount() - 1);
    rb::GameObject* rising = ball.Get();
    rb::Tweens::AnchorPosY(rising, kLiftedY, kSpeed)
        .SetSpeedBased()
        .SetEase(rb::Ease::Linear)
        .OnComplete([this, rising, tube] {
            isBallSelected = true;
            // Out of the tube, so its child count drops: a tube of five then holds four and can
            // take the same ball back.
            rising->SetParent(tube->Parent());
            if (rb::World* w = Owner().GetWorld()) rb::Canvas::LayoutAll(*w);
            isPressing = false;
        });
}

void Level27::CheckCondition() {
    if (isWin) return;
    for (auto& tube : allTubes) {
        if (!tube) continue;
        const size_t n = tube->ChildCount();
        // One, two, three or five balls leave the level unsolved, even if they all match.
        if (n != 0 && n != 4) return;
        if (n == 4) {
            auto* first = tube->Child(0)->GetComponent<rb::UiImage>();
            for (size_t k = 1; k < 4; ++k) {
                auto* other = tube->Child(k)->GetComponent<rb::UiImage>();
                // Colours are compared exactly, so balls of one kind need identical colour values;
                // a ball without an image matches nothing.
                if (!first || !other || first->color != other->color) return;
            }
        }
    }
    Win();
}

void Level27::Win() {
    if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
    isWin = true;
    timeActive = 1;
}

void Level27::Bind(rb::ComponentTypeBuilder<Level27>& type) {
    BindAnswerFields(type)
        .Field("allTubes", &Level27::allTubes)
        .Field("ball", &Level27::ball)
        .Field("isBallSelected", &Level27::isBallSelected)
        .Field("isPressing", &Level27::isPressing)
        .Method("ButtonPressed", static_cast<void (Level27::*)(const std::string&)>(&Level27::ButtonPressed))
        .Method("CheckCondition", &Level27::CheckCondition)
        .Method("Win", &Level27::Win);
}

namespace {

// The tubes as colour numbers, bottom first; a state is solved when every
// tube is empty or four of one colour.
using Tubes = std::vector<std::vector<int>>;

// The same rule as CheckCondition, on colour numbers, so a plan ends where the level is won.
bool Sorted(const Tubes& tubes) {
    for (const auto& t : tubes) {
        if (t.empty()) continue;
        if (t.size() != 4) return false;
        for (int c : t)
            if (c != t[0]) return false;
    }
    return true;
}

// The bar closing each tube keeps layouts apart: [0, 1] beside an empty tube gives "ab||", [0]
// beside [1] gives "a|b|".
std::string Key(const Tubes& tubes) {
    std::string key;
    for (const auto& t : tubes) {
        for (int c : t) key.push_back(char('a' + c));
        key.push_back('|');
    }
    return key;
}

// How far a state is from sorted: every ball above the first one that
// differs from its tube's bottom ball has to move at least once.
int Distance(const Tubes& tubes) {
    int d = 0;
    for (const auto& t : tubes) {
        size_t k = 0;
        while (k < t.size() && t[k] == t[0]) ++k;
        // [0, 0, 1, 0] counts 2: the odd ball and the matching one above it, which has to make
        // way.
        d += int(t.size() - k);
    }
    return d;
}

// Moves (from, to) that sort the tubes, searched best first (weighted by how
// far a state is from sorted, so a few thousand states do); none when the
// search gives up.
std::optional<std::vector<std::pair<int, int>>> ShortestSort(const Tubes& start, size_t capacity) {
    // Nodes form a tree through parent, an index into the list; the start has -1 and a move that
    // is never read.
    struct Node {
        Tubes tubes;
        int parent;
        std::pair<int, int> move;
        int depth;
    };
    std::vector<Node> nodes{{start, -1, {0, 0}, 0}};
    std::unordered_set<std::string> seen{Key(start)};
    using Entry = std::pair<int, int>;  // (priority, node)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // Priority is moves made plus twice the distance, lowest first. The factor pulls the search
    // towards nearly sorted states, so the plan is short but not sure to be the shortest.
    open.push({2 * Distance(start), 0});
    // The limit is tested between expansions, so the list can end slightly above it.
    while (!open.empty() && nodes.size() < 60000) {
        const int at = open.top().second;
        open.pop();
        if (Sorted(nodes[size_t(at)].tubes)) {
            std::vector<std::pair<int, int>> moves;
            // Walks from the sorted state back to the start, hence the reversal. A start that is
            // already sorted gives an empty list, not nullopt.
            for (int n = at; nodes[size_t(n)].parent >= 0; n = nodes[size_t(n)].parent)
                moves.push_back(nodes[size_t(n)].move);
            std::reverse(moves.begin(), moves.end());
            return moves;
        }
        // A copy, because push_back below may move the nodes in memory while source still refers
        // to these tubes.
        const Tubes here = nodes[size_t(at)].tubes;
        const int depth = nodes[size_t(at)].depth + 1;
        for (int from = 0; from < int(here.size()); ++from) {
            const auto& source = here[size_t(from)];
            if (source.empty()) continue;
            for (int to = 0; to < int(here.size()); ++to) {
                if (to == from || here[size_t(to)].size() >= capacity) continue;
                Tubes next = here;
                next[size_t(to)].push_back(source.back());
                next[size_t(from)].pop_back();
                // A layout is kept only the first time it is reached, which also stops moves from
                // being undone in circles.
                if (!seen.insert(Key(next)).second) continue;
                nodes.push_back({std::move(next), at, {from, to}, depth});
                open.push({depth + 2 * Distance(nodes.back().tubes), int(nodes.size() - 1)});
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::string Level27::SolutionFromHere() {
    if (isWin) return "wait 0.5\n";
    if (isPressing) return "wait 1.5\nsolve\n";  // a ball on its way: ask again where it lands
    std::vector<std::string> paths;
    std::vector<rb::GameObject*> tubes;
    Tubes colours;
    std::vector<glm::vec4> palette;
    // Numbers colours in the order they are first met, so equal numbers mean equal colours within
    // this call only.
    auto colourOf = [&](const rb::GameObject& b) {
        const auto* image = b.GetComponent<rb::UiImage>();
        const glm::vec4 c = image ? image->color : glm::vec4(0);
        for (size_t i = 0; i < palette.size(); ++i)
            if (palette[i] == c) return int(i);
        palette.push_back(c);
        return int(palette.size() - 1);
    };
    // Empty refs are skipped in all three lists alike, so one index fits paths, tubes and colours,
    // though not always allTubes.
    for (auto& tube : allTubes) {
        if (!tube) continue;
        std::string path = tube->Name();
        // Builds the path from this component's object down: a tube T under Row becomes "Row/T".
        for (const rb::GameObject* p = tube->Parent(); p && p != &Owner(); p = p->Parent()) path = p->Name() + "/" + path;
        paths.push_back(path);
        tubes.push_back(tube.Get());
        colours.emplace_back();
        for (size_t k = 0; k < tube->ChildCount(); ++k) colours.back().push_back(colourOf(*tube->Child(k)));
    }
    const auto press = [&](int tube, double wait) {
        std::ostringstream line;
        line << "button Level27.ButtonPressed " << paths[size_t(tube)] << "\nwait " << wait << "\n";
        return line.str();
    };
    std::string script;
    if (isBallSelected && ball) {
        // The lifted ball goes down first: into the tube that leaves the shortest sort.
        const int lifted = colourOf(*ball);
        std::optional<std::vector<std::pair<int, int>>> best;
        int into = -1;
        for (int t = 0; t < int(colours.size()); ++t) {
            if (tubes[size_t(t)]->ChildCount() > 4) continue;
            Tubes next = colours;
            // The lifted ball is in no tube, so the lists lack it; each tube with room is tried
            // with it on top.
            next[size_t(t)].push_back(lifted);
            auto moves = ShortestSort(next, 5);
            if (moves && (!best || moves->size() < best->size())) best = std::move(moves), into = t;
        }
        if (!best) return {};
        script += press(into, 1.3);
        // Each move is two presses. The longest lift, 120 to 650 at 1000 units a second, takes
        // 0.53 s and fits the 0.7 s wait.
        for (auto [from, to] : *best) script += press(from, 0.7) + press(to, 1.3);
        return script;
    }
    const auto moves = ShortestSort(colours, 5);
    // An empty script means that no plan was found.
    if (!moves) return {};
    script = "wait 0.3\n";
    for (auto [from, to] : *moves) script += press(from, 0.7) + press(to, 1.3);
    return script;
}
