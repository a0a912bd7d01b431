#pragma once
// The addresses the menus open: the application's store identifier (the
// rate-us link is its store page), the policy link (the menu's policy button)
// and the privacy-policy page (the menu's website button, the settings
// popup's policy button). They are settings of config/links.json in the
// assets folder:
//
//   {"storePackage": "com.riddlebox.game",
//    "policyLink": "https://riddlebox.example/policy",
//    "privacyPolicy": "https://riddlebox.example/privacy"}
//
// A missing or malformed file is logged once and reads as empty settings; an
// empty address is refused by the safe opener (rb::Device::OpenUrl), so the
// link buttons then open nothing.
#include <cstddef>
#include <optional>
#include <string>

struct LinkSettings {
    static constexpr const char* kFile = "config/links.json";
    static constexpr const char* kStorePagePrefix = "market://details?id=";
    static constexpr size_t kMaxBytes = 64 * 1024;  // a few addresses

    std::string storePackage;
    std::string policyLink;
    std::string privacyPolicy;

    // The settings of the current assets folder (the scene loader's), read
    // once per folder.
    static const LinkSettings& Get();
    // <assetsDir>/config/links.json; nothing, with `*error` set, when it is
    // missing or malformed.
    static std::optional<LinkSettings> Load(const std::string& assetsDir, std::string* error = nullptr);
    // From text, as if it were the settings file.
    static std::optional<LinkSettings> Parse(const std::string& text, std::string* error = nullptr);

    // "market://details?id=" + storePackage.
    static std::string StorePage(const std::string& storePackage) { return kStorePagePrefix + storePackage; }
};
