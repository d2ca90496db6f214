#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/render/Display.hpp"

namespace {

// Mapped files of this process that belong to a GL driver.
std::string GlLibrariesMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line, found;
    for (const char* library : {"libGL", "libEGL", "swrast_dri", "libLLVM", "libgallium"}) {
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line)) {
            if (line.find(library) != std::string::npos) {
                found += line.substr(line.rfind(' ') + 1) + "\n";
                break;
            }
        }
    }
    return found;
}

// Runs in a child process of its own: the video subsystem of this one may already hold a GL driver.
void OpenSoftwareDisplayAndDraw() {
    setenv("SPEARSTAND_RENDERER", "software", 1);
    if (!engine::Display::Open({.headless = false, .offscreen = true, .width = 320, .height = 180})) std::exit(2);
    if (engine::Display::rendererName() != "software") std::exit(3);
    {
        engine::Runtime runtime;
        runtime.Step(1.0f / 60.0f);
        engine::Display::Present();
    }
    const std::string mapped = GlLibrariesMapped();
    engine::Display::Close();
    if (!mapped.empty()) {
        std::fprintf(stderr, "GL driver mapped:\n%s", mapped.c_str());
        std::exit(1);
    }
    std::exit(0);
}

TEST(Display, TheSoftwareRendererLoadsNoGlDriver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenSoftwareDisplayAndDraw(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
