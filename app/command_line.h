#pragma once
// The program started with arguments: one command run without a display and without any
// window, in the language of the settings, then the exit status.

namespace kt {
class SettingsStore;
}

namespace kt::cli {

// Any argument makes the start a command; without one the program opens its window.
bool isCommandLine(int argc, char** argv);

int runCommandLine(int argc, char** argv);

// The language the settings name, read without writing anything: what a start would choose.
bool englishOfSettings(const SettingsStore& store);

}  // namespace kt::cli
