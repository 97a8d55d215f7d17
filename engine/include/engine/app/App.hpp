#pragma once
// The launcher: what a game's process main() calls. It reads the command line, chooses the
// backend (a desktop window, or headless with the scripted driver), sets the run's directories,
// builds the Engine, runs the game's start hook, then runs until the window closes or the
// script ends. See docs/driver.md for the command line and the script commands.

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Engine;

// Content units of the logical coordinate space.
struct ContentSize {
    float width = 320;
    float height = 480;
};

// What the game tells the launcher about itself.
struct GameHooks {
    // Folder name of the game's data and caches on the desktop, and the window title.
    std::string name = "game";
    std::string title = "Game";
    // Default resource tree (pictures, sounds, fonts); --resources overrides it.
    std::filesystem::path resourceDir;
    // The build-settings file (engine/system/BuildSettings.hpp) read at start; --settings
    // overrides it. Empty: "settings/build.json" beside the default resource tree (the build
    // copies the repository's settings/build.json there). A file that cannot be read or parsed
    // ends the launch with status 1.
    std::filesystem::path settingsFile;
    // The content size for a screen of pixelWidth x pixelHeight pixels, asked at start and
    // whenever the window changes size. Required.
    std::function<ContentSize(int pixelWidth, int pixelHeight)> contentSize;
    // Start-up of the game: runs once, after the Engine, the directories and the build
    // settings exist and before the application-start event. Required.
    std::function<void(Engine&)> start;
    // Window size on the desktop when it first opens, in pixels.
    int windowWidth = 1136;
    int windowHeight = 640;
};

// Runs the game; returns the process exit status: 0 after a normal end, 1 when the command
// line or the set-up is wrong, 2 when a driver script is malformed.
int runApp(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine
