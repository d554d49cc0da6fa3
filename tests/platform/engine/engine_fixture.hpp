#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

// What behaviours saw, in order.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
};

// Every case starts from an empty engine with no scenes and a log it can read.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No asset folders: the real scene files must not leak into these cases.
        savedFolders_ = engine::assetFolders();
        engine::setAssetFolders({});
        engine::resetEngine();
        engine::clearSceneRegistry();
        previousSink_ = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        engine::resetEngine();
        engine::clearSceneRegistry();
        engine::setLogSink(previousSink_);
        engine::setAssetFolders(savedFolders_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::stepFrame();
    }

    std::vector<std::string> errors;
    Journal journal;  // outlives the objects, which the fixture destroys after the test body

private:
    engine::LogSink previousSink_;
    std::vector<std::string> savedFolders_;
};

// A behaviour that records what happens to it.
class Recorder : public engine::Behaviour {
public:
    Recorder(Journal* j, std::string tag) : journal_(j), tag_(std::move(tag)) {}
    void awake() override { journal_->add(tag_ + ".awake"); }
    void start() override { journal_->add(tag_ + ".start"); }
    void update() override { journal_->add(tag_ + ".update"); }
    void onPause(bool paused) override { journal_->add(tag_ + (paused ? ".pause" : ".resume")); }
    void onDestroy() override { journal_->add(tag_ + ".destroy"); }

private:
    Journal* journal_;
    std::string tag_;
};
