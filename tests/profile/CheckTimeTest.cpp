#include "profile/CheckTime.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/storage/Prefs.h"
#include "profile/NetworkDate.h"
#include "profile/PlayerDataCodec.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/storage/StorageTestFolder.h"
#include "tests/profile/ProfileTestWorld.h"
#include "tests/profile/ScopedTimeZone.h"

using engine::Prefs;
using engine::Ref;
using engine::SceneObject;

namespace {

// The colour SetContentUI() gives to the element of the current day in the series.
const engine::Color kToday(1, 0.7077347f, 0, 0.6470588f);

// "Sun, 01 Jan 2023 12:00:00 GMT" moved on to the given day of 2023 (1 to 365).
std::string DateOfDay(int day) {
    // The count starts at noon UTC on 1 January and adds whole days: day 150 adds 149 of them and
    // lands on 30 May, as 2023 is not a leap year.
    const std::time_t t = 1672574400 + static_cast<std::time_t>(day - 1) * 86400;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

// A port on the loopback address that takes connections and never answers them; closing it
// resets every connection it took.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no silent port";
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { Close(); }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/date"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct CheckTimeTest : ::testing::Test, ProfileTestWorld {
    ScopedTimeZone zone{"UTC"};
    std::mutex mutex;
    std::optional<std::string> date;  // the server's "Date" header
    int status = 200;
    bool holding = false;  // the server keeps its answer until the test lets it go
    std::condition_variable gate;
    // Counted by the handler before it takes the mutex, hence atomic.
    std::atomic<int> requests{0};
    LoopbackServer server;  // after what its routes read: it stops first

    Ref<SaveManager> profile;
    Ref<engine::Text> moneyLabel;
    Ref<engine::RectTransform> row;
    Ref<SceneObject> panel;

    void SetUp() override {
        server.server.Get("/date", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            std::unique_lock lock(mutex);
            gate.wait(lock, [this] { return !holding; });
            res.status = status;
            if (date) res.set_header("Date", *date);
            res.set_content("", "text/plain");
        });
        server.Start();
        BuildGarage();
    }
    void TearDown() override { Answer(); }

    // Lets a held answer go.
    void Answer() {
        {
            std::lock_guard lock(mutex);
            holding = false;
        }
        gate.notify_all();
    }

    // A new run of the game: what it asked and heard is gone, files and preferences stay.
    void NewRun() {
        world.Restart();
        BuildGarage();
    }

    void BuildGarage() {
        profile = CreateProfile();
        moneyLabel = world.Create("Money")->AddComponent<engine::Text>();
        panel = world.Create("Reward panel");
        panel->SetActive(false);
        auto content = world.Create("Content");
        row = content->AddComponent<engine::RectTransform>();
        for (int k = 0; k < 6; ++k) {
            auto day = world.Create("Day " + std::to_string(k), content);
            day->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
            day->AddComponent<engine::Image>();
            for (int c = 0; c < 4; ++c)
                world.Create("Part " + std::to_string(c), day);
        }
    }

    void ServeDate(std::optional<std::string> d, int s = 200) {
        std::lock_guard lock(mutex);
        date = std::move(d);
        status = s;
    }

    // A reward object as the garage holds it, waiting to be shown.
    Ref<CheckTime> MakeReward(std::string url = "") {
        auto object = world.Create("Reward");
        object->SetActive(false);
        auto reward = object->AddComponent<CheckTime>();
        reward->content = row;
        reward->contentElement =
            row->transform().GetChild(0).sceneObject().GetComponent<engine::RectTransform>();
        reward->PanelRewardDay = panel;
        reward->money = moneyLabel;
        reward->prizeDay = {{0, 100}, {0, 250}, {1, 5}, {2, 7}, {0, 1000}};
        reward->timeServer = url.empty() ? server.url("/date") : url;
        reward->timeLimit = 20.0f;
        object->SetActive(true);
        return reward;
    }

    // A visit of the garage: the reward object shows and asks for the date; the frames go
    // on until the answer is in.
    void Visit(std::string url = "") {
        panel->SetActive(false);
        world.log().Clear();
        MakeReward(std::move(url));
        world.Frame();
        FramesUntilAnswered();
    }

    // Frames until no request is on its way (bounded, so a fault cannot hang the suite).
    void FramesUntilAnswered() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (NetworkDate::Waiting()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the request never ended";
                return;
            }
            world.Frame();
        }
        world.Frame();  // the routine that waited takes the answer
    }

    Ref<SceneObject> Mark(int day) const {
        return row->transform().GetChild(day).GetChild(3).sceneObject();
    }
    Ref<engine::Image> Picture(int day) const {
        return row->transform().GetChild(day).sceneObject().GetComponent<engine::Image>();
    }
    // Reads the file and not the profile in memory, so it shows what was really saved. It needs a
    // file that decodes.
    int SavedMoney() { return PlayerDataCodec::Decode(FileBytes(saveFile())).record->money; }
    bool LoggedDay() {
        for (auto& line : world.log().lines())
            if (line.starts_with("Day ")) return true;
        return false;
    }
};

TEST_F(CheckTimeTest, OnePrizePerDayWithASeriesThatRestartsAfterAMissedDay) {
    // One answer for the whole run: the days after it come from the real-time clock.
    struct Step {
        int later;  // days after the step before
        int day;    // the day of the year then
        bool granted;
        int series;  // the prize given
        int stored;  // "DayReward" afterwards
        int money;   // afterwards
        bool car5;   // car 5 owned afterwards
    };
    const Step steps[] = {
        {0, 150, true, 0, 1, 100, false},   // the first day ever
        {1, 151, true, 1, 2, 350, false},   // the next day
        {0, 151, false, 1, 2, 350, false},  // the same day again
        {2, 153, true, 0, 1, 450, false},   // a day missed: the series restarts
        {1, 154, true, 1, 2, 700, false},
        {1, 155, true, 2, 3, 700, true},  // a car
        {1, 156, true, 3, 4, 700, true},  // a kind of prize that grants nothing
        {1, 157, true, 4, 5, 1700, true},
        {1, 158, true, 5, 6, 2700, true},  // past the table: its last prize again
        {207, 365, true, 0, 1, 2800, true},
        {1, 1, true, 0, 1, 2900, true},  // a new year: day 1 does not follow day 365
        {0, 1, false, 0, 1, 2900, true},
    };
    ServeDate(DateOfDay(150));
    for (const Step& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.day));
        world.clock().Advance(s.later * 86400.0);
        Visit();
        EXPECT_EQ(panel->activeSelf(), s.granted);
        EXPECT_EQ(Prefs::GetInt("LastDayReward"), s.day);
        EXPECT_EQ(Prefs::GetInt("DayReward"), s.stored);
        EXPECT_EQ(profile->money, s.money);
        EXPECT_EQ(SavedMoney(), s.money);
        EXPECT_EQ(profile->openCars[5], s.car5);
        EXPECT_EQ(world.log().Contains("Day " + std::to_string(s.day)), s.granted);
        EXPECT_EQ(world.log().Contains("Day series " + std::to_string(s.series)), s.granted);
        if (s.granted) {
            EXPECT_EQ(moneyLabel->text, std::to_string(s.money));
        }
    }
    EXPECT_EQ(requests, 1);
}

TEST_F(CheckTimeTest, TheFirstPrizeEverLogsItsDayAndSeries) {
    // 2024 is a leap year: 31 + 29 + 31 + 30 + 29 = 150, so this is day 150 one date earlier than
    // in 2023.
    ServeDate("Wed, 29 May 2024 12:00:00 GMT");
    Visit();
    const auto lines = world.log().lines();
    // Exactly two lines, so no error was logged along the way.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Day 150");
    EXPECT_EQ(lines[1], "Day series 0");
    EXPECT_EQ(Prefs::GetInt("DayReward"), 1);
    EXPECT_EQ(Prefs::GetInt("LastDayReward"), 150);
}

TEST_F(CheckTimeTest, TheGarageNeverWaitsForTheDateAndThePrizeComesWithIt) {
    ServeDate(DateOfDay(150));
    {
        std::lock_guard lock(mutex);
        holding = true;
    }
    panel->SetActive(false);
    MakeReward();
    // The server keeps its answer until this thread lets it go: every frame here has ended
    // without it.
    world.Frames(30);
    EXPECT_TRUE(NetworkDate::Waiting());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Prefs::HasKey("LastDayReward"));

    Answer();
    FramesUntilAnswered();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(profile->money, 100);
    EXPECT_EQ(SavedMoney(), 100);
    EXPECT_TRUE(world.log().Contains("Day 150"));

    Visit();  // the same day: the answer serves, nothing is asked or granted
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(profile->money, 100);
    EXPECT_EQ(requests, 1);
}

TEST_F(CheckTimeTest, AnAnswerAfterTheGarageWentServesTheNextVisit) {
    ServeDate(DateOfDay(150));
    {
        std::lock_guard lock(mutex);
        holding = true;
    }
    auto reward = MakeReward();
    world.Frame();
    engine::Destroy(Ref<SceneObject>(reward->sceneObject()));  // off to a level
    world.Frame();
    Answer();
    FramesUntilAnswered();
    EXPECT_FALSE(Prefs::HasKey("LastDayReward"));  // nobody was there to grant it

    Visit();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("LastDayReward"), 150);
    EXPECT_EQ(profile->money, 100);
    EXPECT_EQ(requests, 1);
}

TEST_F(CheckTimeTest, NoPrizeWithoutAnHonestDate) {
    LoopbackServer closed;
    closed.Start();
    const std::string closedUrl = closed.url("/date");
    closed.Stop();

    struct Case {
        const char* name;
        std::optional<std::string> date;
        int status;
        bool noServer;
    };
    const std::string day = DateOfDay(100);
    const Case cases[] = {
        {"no server", day, 200, true},
        {"server error", day, 500, false},
        {"not found", day, 404, false},
        {"no Date header", std::nullopt, 200, false},
        {"a Date that is no date", "yesterday", 200, false},
        {"a Date in a zone by another name", "Mon, 10 Apr 2023 12:00:00 EST", 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeDate(c.date, c.status);
        Visit(c.noServer ? closedUrl : "");
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(Prefs::HasKey("LastDayReward"));
        EXPECT_FALSE(Prefs::HasKey("DayReward"));
        EXPECT_EQ(profile->money, 0);
        EXPECT_FALSE(LoggedDay());
    }
    // Every visit asked again, as none of them had a date.
    EXPECT_EQ(requests, 5);
}

TEST_F(CheckTimeTest, AServerThatNeverAnswersHoldsNoFrameAndGivesNoPrize) {
    struct Case {
        const char* name;
        float limit;
        bool closeThePort;  // else the time limit ends the request
    };
    const Case cases[] = {{"the limit passes", 0.05f, false}, {"the port closes", 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SilentPort silent;
        auto reward = MakeReward(silent.url());
        reward->timeLimit = c.limit;
        world.Frames(3);  // each frame ends with no answer and none coming
        EXPECT_FALSE(panel->activeSelf());
        if (c.closeThePort) {
            EXPECT_TRUE(NetworkDate::Waiting());
            silent.Close();
        }
        FramesUntilAnswered();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(Prefs::HasKey("LastDayReward"));
        EXPECT_EQ(profile->money, 0);
        EXPECT_FALSE(LoggedDay());
    }
}

TEST_F(CheckTimeTest, EveryFormOfTheDateServes) {
    const char* forms[] = {"Wed, 29 May 2024 12:00:00 GMT", "Wednesday, 29-May-24 12:00:00 GMT",
                           "Wed May 29 12:00:00 2024", "wed, 29 may 2024 12:00:00 utc",
                           "Wed,  29 May 2024 14:00:00 +0200"};
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        NewRun();
        Prefs::DeleteAll();
        ServeDate(form);
        Visit();
        EXPECT_TRUE(world.log().Contains("Day 150"));
    }
}

TEST_F(CheckTimeTest, TheDayIsTheDevicesLocalDay) {
    // In this notation the sign counts hours west, so JST-9 is nine hours ahead of GMT: 23:30 on
    // 29 May becomes 08:30 on 30 May, day 151.
    ScopedTimeZone tokyo("JST-9");
    ServeDate("Wed, 29 May 2024 23:30:00 GMT");
    Visit();
    EXPECT_TRUE(world.log().Contains("Day 151"));
    EXPECT_EQ(Prefs::GetInt("LastDayReward"), 151);
}

TEST_F(CheckTimeTest, TheDateIsAskedOnceARun) {
    ServeDate(DateOfDay(10));
    auto reward = MakeReward();
    world.Frame();
    FramesUntilAnswered();
    reward->CheckGlobalTime();
    Visit();
    Visit();
    EXPECT_EQ(requests, 1);
    NewRun();  // a new run of the game asks again
    Visit();
    EXPECT_EQ(requests, 2);
}

TEST_F(CheckTimeTest, TheEnvironmentNamesAnotherServer) {
    ScopedEnv over("CRUMPLE_TIME_SERVER", server.url("/date"));
    ServeDate(DateOfDay(42));
    // Nothing useful answers at this address, so the day can only be logged if the environment
    // variable wins over the object's own timeServer.
    Visit("http://127.0.0.1:1/nothing-here");
    EXPECT_TRUE(world.log().Contains("Day 42"));
}

TEST_F(CheckTimeTest, TheRowShowsTheSeriesDayAndScrollsItIntoView) {
    struct Case {
        int series;
        int shown;  // the day element highlighted
        float left;
    };
    const Case cases[] = {
        {0, 0, -50},  // the row's own left edge: it stays
        {1, 1, -50},
        {3, 3, -522.5f},  // 200 wide: -(100 + 2 * 200 + 22.5)
        {9, 5, -922.5f},  // past the row: its last day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        // The cases share one row, so its place, marks and colours are put back before each. At
        // 100 wide and position 0 its left edge is at -50, which is what an unscrolled row shows.
        row->anchoredPosition = {0, 0};
        row->sizeDelta = {100, 100};
        for (int k = 0; k < 6; ++k) {
            Mark(k)->SetActive(true);
            Picture(k)->color = engine::Color::white();
        }
        // No frame runs, so no date is asked for and the method is tested by itself.
        MakeReward()->SetContentUI(c.series);
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            // The marks of the shown day and the days before it are switched off, and those of
            // later days stay on.
            EXPECT_EQ(Mark(k)->activeSelf(), k > c.shown);
            EXPECT_EQ(Picture(k)->color, k == c.shown ? kToday : engine::Color::white());
        }
        // For the last case the same sum as for series 3 gives -(100 + 4 * 200 + 22.5) = -922.5.
        EXPECT_FLOAT_EQ(row->offsetMin().x, c.left);
        EXPECT_FLOAT_EQ(row->offsetMin().y, -50);
    }
}

TEST_F(CheckTimeTest, PrizesReachTheFileWithOrWithoutAMoneyLabel) {
    auto reward = MakeReward();
    // The label is optional: without one the prize is still added and saved.
    reward->money = nullptr;
    reward->getPrize(0);
    EXPECT_EQ(SavedMoney(), 100);
    reward->getPrize(2);
    EXPECT_TRUE(PlayerDataCodec::Decode(FileBytes(saveFile())).record->openCars->at(5));

    profile->money = 7;   // changed and not yet saved
    reward->getPrize(3);  // grants nothing, saves all the same
    EXPECT_EQ(SavedMoney(), 7);

    // With an empty table there is no last prize to fall back on, so the call must leave the money
    // as it is.
    reward->prizeDay.clear();
    reward->getPrize(0);
    EXPECT_EQ(SavedMoney(), 7);
}

TEST_F(CheckTimeTest, ABrokenRowNeverCostsTheDaysPrize) {
    // A row of day elements as broken designer data leaves it.
    auto brokenRow = [this](int parts, bool image) {
        auto content = world.Create("Broken content");
        for (int k = 0; k < 6; ++k) {
            auto day = world.Create("Day " + std::to_string(k), content);
            day->AddComponent<engine::RectTransform>();
            if (image) day->AddComponent<engine::Image>();
            for (int c = 0; c < parts; ++c)
                world.Create("Part " + std::to_string(c), day);
        }
        return content->AddComponent<engine::RectTransform>();
    };
    struct Case {
        const char* name;
        std::function<void(CheckTime&)> breakIt;
        bool granted;  // else nothing at all is stored
    };
    const Case cases[] = {
        {"a day element without its mark", [&](CheckTime& r) { r.content = brokenRow(3, true); },
         true},
        {"a day element without an image", [&](CheckTime& r) { r.content = brokenRow(4, false); },
         true},
        {"no row", [](CheckTime& r) { r.content = nullptr; }, true},
        {"no day element to measure", [](CheckTime& r) { r.contentElement = nullptr; }, true},
        {"a car the profile does not have",
         [](CheckTime& r) {
             r.prizeDay = {{1, 12}};
         },
         false},
    };
    ServeDate(DateOfDay(150));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        profile->money = 0;
        profile->Save();
        panel->SetActive(false);
        world.log().Clear();

        auto reward = MakeReward();
        c.breakIt(*reward);
        world.Frame();
        FramesUntilAnswered();

        const auto lines = world.log().lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("Reward: CheckTime.");
        })) << "the fault is reported";
        EXPECT_EQ(panel->activeSelf(), c.granted);
        EXPECT_EQ(Prefs::GetInt("LastDayReward"), c.granted ? 150 : 0);
        EXPECT_EQ(Prefs::GetInt("DayReward"), c.granted ? 1 : 0);
        EXPECT_EQ(SavedMoney(), c.granted ? 100 : 0);
        EXPECT_EQ(LoggedDay(), c.granted);

        if (!c.granted) {  // the prize waits for a visit with a sound table
            Visit();
            EXPECT_EQ(SavedMoney(), 100);
            EXPECT_EQ(Prefs::GetInt("LastDayReward"), 150);
        }
    }
}

TEST_F(CheckTimeTest, TheMoneyButtonAddsTwentyThousand) {
    profile->money = 5;
    auto reward = MakeReward();
    // Works without a frame or a date: 5 + 20000 must show in the profile, the file and the label
    // alike.
    reward->AddMoney();
    EXPECT_EQ(profile->money, 20005);
    EXPECT_EQ(SavedMoney(), 20005);
    EXPECT_EQ(moneyLabel->text, "20005");
}

}  // namespace
