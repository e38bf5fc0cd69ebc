// A progress service that records what the long work tells it, one line per call:
// "begin <work>", "step <step> <percent>", "end", "pause", "resume". Installs itself; the
// destructor removes it.
#pragma once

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
