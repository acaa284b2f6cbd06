/*
 * Gives the notification tests two supports: a plugin that records requests instead of passing
 * them to a platform, and a fixture that puts the global data registry into a known state. A rule
 * under test calls the plugin, and the test then reads back the recorded calls, either whole or by
 * kind alone. The fixture owns the in-memory storage, attaches it before loading and detaches it
 * at the end, because the registry is static and shared between tests.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/records/MasterLocalNotification.h"
#include "data/records/UserBlocks.h"
#include "data/storage/MemoryStorage.h"
#include "services/notifications/ILocalNotificationPlugin.h"

namespace BrixoTest {

// The platform's plugin as the rules see it: every call, in order.
class FakeNotificationPlugin : public Fundamental::LocalNotification::ILocalNotificationPlugin {
public:
    // One entry of the log; a cancel carries a default request, and repeat stays zero unless the
    // call was ScheduleRepeating.
    struct Call {
        std::string what;  // "cancel", "once", "repeat"
        Fundamental::LocalNotification::NotificationRequest request;
        std::chrono::seconds repeat{0};
    };
    void CancelAll() override { calls.push_back({"cancel", {}, {}}); }
    void ScheduleOnce(const Fundamental::LocalNotification::NotificationRequest& request) override {
        calls.push_back({"once", request, {}});
    }
    void ScheduleRepeating(const Fundamental::LocalNotification::NotificationRequest& request,
                           std::chrono::seconds repeat) override {
        calls.push_back({"repeat", request, repeat});
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& call : calls) kinds.push_back(call.what);
        return kinds;
    }
    std::vector<Call> calls;
};

// A fresh record store with the player's record and one reminder text.
class NotificationData : public ::testing::Test {
protected:
    using Record = Fundamental::LocalNotification::MasterLocalNotification;

    void SetUp() override {
        // The storage goes in first, so that Reset and LoadUser work on this test's own memory and
        // not on what an earlier test attached.
        Fundamental::Data::SetStorage(storage);
        Fundamental::Data::Reset();
        Fundamental::Data::LoadUser();
        auto records = std::make_shared<Fundamental::DataList<Record>>();
        auto record = std::make_shared<Record>();
        record->id = "come_back";
        record->title = "Brixo";
        record->content = "Your board is waiting.";
        record->timeNotification = "19h30";
        record->timeRepeat = "24:00";
        records->push_back(record);
        Fundamental::Data::Load(records);
    }
    void TearDown() override {
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }
    static void SetEnabled(bool enabled) { Fundamental::Data::Get<Blocks::UserBlocks>()->notificationEnable = enabled; }
    // Loads an empty list where SetUp loaded one record, for rules that must cope without any
    // reminder text.
    static void RemoveRecords() { Fundamental::Data::Load(std::make_shared<Fundamental::DataList<Record>>()); }

    std::shared_ptr<Fundamental::MemoryStorage> storage = std::make_shared<Fundamental::MemoryStorage>();
};

}  // namespace BrixoTest
