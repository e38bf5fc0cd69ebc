// A progress service that records what the long work tells it, one line per call:
// "begin <work>", "step <step> <percent>", "end", "pause", "resume". Installs itself; the
// destructor removes it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui.h"

class recording_progress : public progress_service {
public:
    recording_progress() { install_progress_service(this); }
    ~recording_progress() override { install_progress_service(nullptr); }
    recording_progress(const recording_progress&) = delete;
    recording_progress& operator=(const recording_progress&) = delete;

    void begin(const std::string& work) override { calls.push_back("begin " + work); }
    void step(const std::string& step, double fraction) override {
        fractions.push_back(fraction);
        calls.push_back("step " + step + " " + std::to_string(std::lround(fraction * 100)));
    }
    void end() override { calls.push_back("end"); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }

    std::vector<std::string> calls;
    std::vector<double> fractions;
};

// One long work `work` from the first call to the last, its fractions in order, ending
// with the save of a workbook (`saved`: its last step "保存" at the whole).
inline void expect_one_work(const recording_progress& progress, const std::string& work,
                            bool saved = true, const char* file = __builtin_FILE(),
                            int line = __builtin_LINE()) {
    const auto& calls = progress.calls;
    if (calls.empty()) {
        ADD_FAILURE_AT(file, line) << "no long work";
        return;
    }
    if (calls.front() != "begin " + work) ADD_FAILURE_AT(file, line) << calls.front();
    if (calls.back() != "end") ADD_FAILURE_AT(file, line) << calls.back();
    if (std::count(calls.begin(), calls.end(), "end") != 1) ADD_FAILURE_AT(file, line) << "ends";
    if (!std::is_sorted(progress.fractions.begin(), progress.fractions.end()))
        ADD_FAILURE_AT(file, line) << "fractions out of order";
    if (saved && std::find(calls.begin(), calls.end(), "step 保存 100") == calls.end())
        ADD_FAILURE_AT(file, line) << "no save step";
}
