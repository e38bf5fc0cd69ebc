// The sample house of the DXF export tests: copied, its side files changed as a test needs
// (or the whole copy moved into a subfolder), loaded, and the export's three questions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "model/document.h"
#include "model/model_fixture.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"

inline const char* const dxf_question = "DXF出力をしますか？\r※ファイルは上書きされます！";
inline const char* const dxf_drawing_question = "(Yes)継手長,(No)断面寸法";
inline const char* const dxf_hardware_question =
    "金物DXF出力をしますか？\r※ファイルは上書きされます！";

struct loaded_house {
    sample_house house;
    fake_frame frame;
    CveskplotDoc doc;
    fs::path model;

    // `prepare` changes the copy's files before the load; a subfolder's name moves the copy
    // there first.
    explicit loaded_house(std::function<void(const fs::path& folder)> prepare = nullptr,
                          const std::string& subfolder = "") {
        model = house.model;
        if (!subfolder.empty()) {
            const fs::path folder = house.folder.path() / subfolder;
            fs::create_directories(folder);
            for (const auto& entry : fs::directory_iterator(house.folder.path())) {
                if (entry.is_regular_file())
                    fs::copy_file(entry.path(), folder / entry.path().filename());
            }
            model = folder / "house.dat";
            fs::last_write_time(folder / "house.plt",
                                fs::last_write_time(house.folder.path() / "house.plt"));
            fs::last_write_time(model, fs::last_write_time(house.model));
        }
        if (prepare) prepare(model.parent_path());
        doc.m_frame = &frame;
        scripted_ui ui;
        EXPECT_TRUE(open_model(doc, model));
        expect_script_done(ui);
    }
    fs::path folder() const { return model.parent_path(); }
    fs::path output(const char* suffix) const { return side_file_path(doc.m_path, suffix); }
    // "_ank.txt" as the automatic initial joint data leave it, so that ends have labels.
    void set_initial_joints() {
        scripted_ui ui;
        EXPECT_TRUE(doc.set_initial_joint_shapes());
        EXPECT_TRUE(doc.set_initial_anchor_data());
        expect_script_done(ui);
    }
};
