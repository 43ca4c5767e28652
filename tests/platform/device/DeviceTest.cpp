#include "platform/device/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"

namespace {

using engine::Device;
using engine::NetworkReachability;
using engine::SystemLanguage;

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may become invalid when
        // the variable is changed on the next line.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_.c_str(), old_->c_str(), 1) : unsetenv(name_.c_str()); }

private:
    std::string name_;
    // Empty means the variable did not exist, which is restored with unsetenv; a variable that
    // existed with an empty value is set back to empty.
    std::optional<std::string> old_;
};

TEST(SystemLanguage, LocaleNamesMapToTheirLanguage) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Letter case, country, encoding and modifier do not matter, so RU_ru and ru_UA.KOI8-U@euro
    // both give Russian. The language part must match whole: rus_RU is Unknown although it begins
    // with ru.
    for (const Case& c :
         {Case{"ru_RU.UTF-8", SystemLanguage::Russian}, Case{"ru", SystemLanguage::Russian},
          Case{"RU_ru", SystemLanguage::Russian},
          Case{"ru_UA.KOI8-U@euro", SystemLanguage::Russian},
          Case{"uk_UA.UTF-8", SystemLanguage::Ukrainian},
          Case{"be_BY@latin", SystemLanguage::Belarusian},
          Case{"en_US.UTF-8", SystemLanguage::English}, Case{"pt-BR", SystemLanguage::Portuguese},
          Case{"nb_NO", SystemLanguage::Norwegian}, Case{"C", SystemLanguage::Unknown},
          Case{"C.UTF-8", SystemLanguage::Unknown}, Case{"POSIX", SystemLanguage::Unknown},
          Case{"", SystemLanguage::Unknown}, Case{"rus_RU", SystemLanguage::Unknown},
          Case{"xx_XX", SystemLanguage::Unknown}})
        EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Russian), "Russian");
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(SystemLanguage, TheDeviceReadsTheLocaleInPosixOrder) {
    struct Case {
        const char *all, *messages, *lang;
        SystemLanguage expected;
    };
    // The first variable with a non-empty value decides. In the third case LC_ALL and LC_MESSAGES
    // are set but empty, so they are passed over and LANG gives Russian.
    for (const Case& c : {Case{"ru_RU.UTF-8", "en_US", "de_DE", SystemLanguage::Russian},
                          Case{nullptr, "ru_RU", "de_DE", SystemLanguage::Russian},
                          Case{"", "", "ru_RU", SystemLanguage::Russian},
                          Case{nullptr, nullptr, "uk_UA", SystemLanguage::Ukrainian},
                          Case{nullptr, nullptr, nullptr, SystemLanguage::Unknown}}) {
        // The guards live for one pass of the loop and restore the environment before the next
        // case, so no case inherits values from the one before.
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(Device::systemLanguage(), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    // LC_ALL outranks the other two, so German is expected below whatever the machine has in
    // LC_MESSAGES and LANG.
    ScopedEnv all("LC_ALL", "de_DE");
    Device::SetSystemLanguageOverride(SystemLanguage::Russian);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Russian);
    // Clearing the override brings back the locale's answer, which shows that the override hid the
    // environment without replacing it.
    Device::SetSystemLanguageOverride(std::nullopt);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::German);
}

TEST(Reachability, OnlyALiveNonLoopbackAddressIsAWayOut) {
    using A = engine::NetworkInterfaceAddress;
    const A lo{"lo", true, true, true, true, true};
    const A eth{"eth0", true, true, false, false, true};
    // Each eth variant from here on spoils the good eth above in one respect, so every condition
    // must be able to reject an interface by itself.
    const A ethDown{"eth0", false, false, false, false, true};
    const A ethNoCarrier{"eth0", true, false, false, false, true};
    const A ethLinkLocal{"eth0", true, true, false, true, true};
    const A ethNoAddress{"eth0", true, true, false, false, false};
    // The flags equal those of eth, so only the interface name can turn the answer into carrier
    // data.
    const A wwan{"wwan0", true, true, false, false, true};
    struct Case {
        const char* name;
        std::vector<A> list;
        NetworkReachability expected;
    };
    // In the last case the mobile interface is listed first and the wired one still wins, so the
    // answer is not simply the first usable entry.
    for (const Case& c : {
             Case{"none", {}, NetworkReachability::NotReachable},
             Case{"loopback only", {lo}, NetworkReachability::NotReachable},
             Case{"down", {lo, ethDown}, NetworkReachability::NotReachable},
             Case{"no carrier", {ethNoCarrier}, NetworkReachability::NotReachable},
             Case{"link-local only", {lo, ethLinkLocal}, NetworkReachability::NotReachable},
             Case{"no address", {ethNoAddress}, NetworkReachability::NotReachable},
             Case{"wired", {lo, eth}, NetworkReachability::ReachableViaLocalAreaNetwork},
             Case{"mobile", {lo, wwan}, NetworkReachability::ReachableViaCarrierDataNetwork},
             Case{"both", {wwan, eth}, NetworkReachability::ReachableViaLocalAreaNetwork},
         })
        EXPECT_EQ(engine::ReachabilityFromInterfaces(c.list), c.expected) << c.name;
}

TEST(Reachability, IsCheckedAtMostOncePerIntervalAndCanBeOverridden) {
    using namespace std::chrono_literals;
    int probes = 0;
    auto answer = NetworkReachability::NotReachable;
    Device::SetReachabilityRefreshInterval(10s);
    Device::SetReachabilityProbe([&] {
        ++probes;
        return answer;
    });
    for (int step = 0; step < 50; ++step)
        EXPECT_FALSE(Device::IsInternetReachable());
    EXPECT_EQ(probes, 1);  // fifty physics steps, one look at the interfaces

    // On a clock the test steps: looked at again once the interval has passed, not before.
    auto now = std::chrono::steady_clock::time_point{};
    Device::SetReachabilityClock([&] { return now; });
    answer = NetworkReachability::ReachableViaLocalAreaNetwork;
    Device::SetReachabilityRefreshInterval(20ms);
    EXPECT_TRUE(Device::IsInternetReachable());
    answer = NetworkReachability::NotReachable;
    now += 19ms;
    EXPECT_TRUE(Device::IsInternetReachable());  // still the answer of 19 ms ago
    EXPECT_EQ(probes, 2);
    now += 1ms;
    EXPECT_FALSE(Device::IsInternetReachable());  // the connection went away
    EXPECT_EQ(probes, 3);

    Device::SetInternetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Device::IsInternetReachable());
    EXPECT_EQ(probes, 3);
    Device::SetInternetReachabilityOverride(std::nullopt);

    Device::SetReachabilityProbe({});
    Device::SetReachabilityClock({});
    Device::SetReachabilityRefreshInterval(1s);
    Device::internetReachability();  // the real check answers without blocking
}

TEST(Device, TheApplicationIdentifierIsASetting) {
    EXPECT_EQ(Device::applicationIdentifier(), "com.crumple.game");
    Device::SetApplicationIdentifier("com.example.other");
    EXPECT_EQ(Device::applicationIdentifier(), "com.example.other");
    // The identifier outlives the test, and the first check above depends on finding the default.
    Device::SetApplicationIdentifier("com.crumple.game");
}

// Replaces the real opener with one that records links and claims success, so these tests launch
// nothing. The captured log shows whether a refusal was reported.
class OpenUrlTest : public ::testing::Test {
protected:
    std::vector<std::string> opened;
    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
    void SetUp() override {
        engine::AddLogSink(log);
        Device::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        Device::SetUrlHandler({});
        engine::RemoveLogSink(log);
    }
};

TEST_F(OpenUrlTest, WebAndStoreLinksReachTheHandlerUnchanged) {
    // Covers an upper-case scheme, a port, a user name, shell characters and non-ASCII text. None
    // of these may be rejected, escaped or normalised on the way.
    const std::vector<std::string> good = {
        "https://play.google.com/store/apps/details?id=com.crumple.game",
        "http://example.com",
        "HTTPS://Example.com:8080/a/b?c=d#e",
        "https://user@example.com/",
        "market://details?id=com.crumple.game",
        "https://example.com/?q=a;b&c=$(reboot)|`x`",
        "https://пример.рф/путь",
    };
    for (const auto& url : good)
        EXPECT_TRUE(Device::OpenURL(url)) << url;
    // Comparing whole vectors also proves that each link was handed over exactly once and in
    // order.
    EXPECT_EQ(opened, good);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(OpenUrlTest, OtherAddressesAreRefusedAndLogged) {
    // Refused are other schemes, missing hosts, blanks, control characters and excessive length.
    // The string with an explicit length of 21 holds 20 ordinary characters and then a null byte,
    // which a plain literal would lose. The last link has 9,020 characters and is otherwise
    // ordinary, so only its length can get it refused.
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "intent://x#Intent;end",
        "-e",
        "https:example.com",
        "https://",
        "https:///path",
        "https://user@/",
        "https://example.com/a b",
        "https://example.com/\n--flag",
        std::string("https://example.com/\0x", 21),
        "market:",
        "market://",
        "https://example.com/" + std::string(9000, 'a'),
    };
    for (const auto& url : refused)
        EXPECT_FALSE(Device::OpenURL(url)) << url;
    EXPECT_TRUE(opened.empty());
    // One log line per refusal, including the empty link; a size mismatch stops the test here.
    ASSERT_EQ(log->lines().size(), std::size(refused));
    for (const auto& line : log->lines()) {
        EXPECT_TRUE(line.starts_with("OpenURL refused")) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);  // no forged log lines
    }
}

TEST(OpenUrl, TheOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    auto folder =
        std::filesystem::temp_directory_path() / ("crumple-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto opener = folder / "opener";
    auto out = folder / "opener.out";
    auto trap = folder / "trap";
    // The script writes its argument count and first argument to a temporary file and then renames
    // it. The rename makes opener.out appear complete, so the polling loop below cannot read half
    // an answer. The unnamed stream closes at the end of the statement, before the script is made
    // executable and run.
    std::ofstream(opener)
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" "
           "\"$0.out\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    // A shell would run the touch commands in this link and create the trap file. ${IFS} stands in
    // for a space, since a link with a real space would be refused before reaching the opener.
    const std::string url = "https://example.com/?a=1;touch${IFS}" + trap.string() +
                            "&b=$(touch${IFS}" + trap.string() + ")";
    Device::SetUrlHandler(Device::SpawnUrlHandler(opener.string()));
    EXPECT_TRUE(Device::OpenURL(url));

    // The opener runs as its own process and may finish after OpenURL returns, so its output is
    // awaited for up to five seconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(out);
    std::string count, received;
    std::getline(in, count);
    std::getline(in, received);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(received, url);
    EXPECT_FALSE(std::filesystem::exists(trap));

    // A program that cannot be started has to show up as false from OpenURL, not only inside the
    // child process.
    Device::SetUrlHandler(Device::SpawnUrlHandler((folder / "missing").string()));
    EXPECT_FALSE(Device::OpenURL("https://example.com/"));
    Device::SetUrlHandler({});
    std::filesystem::remove_all(folder);
}

}  // namespace
