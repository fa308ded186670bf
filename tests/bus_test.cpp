// SPDX-License-Identifier: GPL-3.0-or-later
// The look at the buses before start-up, against a bus that is not there, one that takes the
// connection and never answers, and a real one.
#include "platform/bus.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;
constexpr auto kPatience = 300ms;

std::filesystem::path Folder() {
    char name[] = "/tmp/pendrake-bus-test-XXXXXX";
    return mkdtemp(name);
}

// A socket that takes connections (the kernel's backlog takes them) and never says a word.
class TSilentBus {
  public:
    TSilentBus() : path_(Folder() / "silent") {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path_.string().copy(address.sun_path, sizeof address.sun_path - 1);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 16);
    }
    ~TSilentBus() {
        close(fd_);
        std::filesystem::remove_all(path_.parent_path());
    }
    TSilentBus(const TSilentBus&) = delete;
    TSilentBus& operator=(const TSilentBus&) = delete;
    std::string Address() const { return "unix:path=" + path_.string(); }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// A real session bus of its own, where dbus-daemon is installed.
class TRealBus {
  public:
    TRealBus() : folder_(Folder()) {
        const std::string socket = (folder_ / "bus").string();
        const std::string listen = "--address=unix:path=" + socket;
        const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", listen.c_str(), nullptr};
        // Its complaints (it may not raise its file limit) are not the test's.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawnp(&pid_, "dbus-daemon", &quiet, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            pid_ = 0;
            return;
        }
        // The socket is there once the daemon listens.
        for (int i = 0; i < 600 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(50ms);
        if (std::filesystem::exists(socket)) address_ = "unix:path=" + socket;
    }
    ~TRealBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(folder_);
    }
    TRealBus(const TRealBus&) = delete;
    TRealBus& operator=(const TRealBus&) = delete;
    const std::optional<std::string>& Address() const { return address_; }

  private:
    std::filesystem::path folder_;
    pid_t pid_ = 0;
    std::optional<std::string> address_;
};

// Sets environment variables for one test and puts back what was there.
class TEnvironment {
  public:
    void Set(const char* name, const std::string& value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Set(name, "");
        unsetenv(name);
    }
    ~TEnvironment() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Bus, NoBusThereIsRefusedNotSilent) {
    EXPECT_EQ(bus::Ask("unix:path=/nonexistent/pendrake-test-bus", kPatience), bus::Reply::Refused);
    EXPECT_EQ(bus::Ask("not an address", kPatience), bus::Reply::Refused);
    EXPECT_EQ(bus::Ask("", kPatience), bus::Reply::Refused);
}

TEST(Bus, ABusThatNeverAnswersIsSilent) {
    const TSilentBus silent;
    EXPECT_EQ(bus::Ask(silent.Address(), kPatience), bus::Reply::Silent);
}

TEST(Bus, ARealBusAnswers) {
    const TRealBus real;
    ASSERT_TRUE(real.Address()) << "no dbus-daemon to start: install the package dbus-daemon";
    EXPECT_EQ(bus::Ask(*real.Address(), kPatience * 10), bus::Reply::Answers);
}

TEST(Bus, ASilentSessionBusIsLeftOutWithTheAccessibilityBus) {
    const TSilentBus silent;
    TEnvironment environment;
    environment.Set("DBUS_SESSION_BUS_ADDRESS", silent.Address());
    environment.Unset("AT_SPI_BUS_ADDRESS");
    EXPECT_EQ(bus::LeaveOutSilentBuses(kPatience), "the session bus " + silent.Address());
    EXPECT_EQ(bus::Ask(std::getenv("DBUS_SESSION_BUS_ADDRESS"), kPatience), bus::Reply::Refused);
    EXPECT_EQ(bus::Ask(std::getenv("AT_SPI_BUS_ADDRESS"), kPatience), bus::Reply::Refused);
}

TEST(Bus, ASilentAccessibilityBusIsLeftOut) {
    const TSilentBus silent;
    TEnvironment environment;
    environment.Set("AT_SPI_BUS_ADDRESS", silent.Address());
    environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pendrake-test-bus");
    EXPECT_EQ(bus::LeaveOutSilentBuses(kPatience), "the accessibility bus " + silent.Address());
}

TEST(Bus, BusesThatAnswerOrAreNotThereStayAsTheyAre) {
    const TRealBus real;
    ASSERT_TRUE(real.Address()) << "no dbus-daemon to start: install the package dbus-daemon";
    // A session bus on which no one hands out an accessibility bus, and none at all.
    for (const std::string& session :
         {*real.Address(), std::string("unix:path=/nonexistent/pendrake-test-bus")}) {
        TEnvironment environment;
        environment.Set("DBUS_SESSION_BUS_ADDRESS", session);
        environment.Unset("AT_SPI_BUS_ADDRESS");
        EXPECT_EQ(bus::LeaveOutSilentBuses(kPatience * 10), "") << session;
        EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), session);
        EXPECT_EQ(std::getenv("AT_SPI_BUS_ADDRESS"), nullptr);
    }
}

} // namespace
