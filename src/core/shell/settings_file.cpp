#include "core/shell/settings_file.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/core_state.h"
#include "core/files/file_writer.h"
#include "core/files/text_lines.h"
#include "core/files/unreadable_files.h"
#include "core/shell/program_folder.h"

namespace qorvane {

namespace {

constexpr const char* kHeader = "[Tri-Quorvix]";
constexpr const char* kPlaceholder = "'(x)";
// The function bytes of the dumps whose transmit-all pauses lines 38-41 hold.
constexpr std::array<int, 4> kPauseFunctions = {0x4C, 0x4D, 0x52, 0x69};

// The number of a line as a 16-bit integer, rounded to the nearest integer (halves to the even
// one); none when it does not fit.
std::optional<int> SettingsLineInt16(std::string_view line) {
    double rounded = std::nearbyint(SettingsLineNumber(line));
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

// A settings file that is there but could not be read: the run starts on the defaults, and what
// the exit writes must not take the old file's place unseen.
void KeepUnreadableSettings(CoreState& state, const std::string& path, const std::string& why) {
    std::string failure;
    const std::string movedTo = MoveUnreadableFileAside(path, failure);
    state.settings.KeptUnread = movedTo.empty();
    const std::string& nl = state.NewLine;
    // Read before any window exists: told once the main window is there to hold the box.
    state.shell.MessageForTheMainWindow =
        "The settings file could not be read:" + nl + path + ": " + why + "." + nl +
        "The program starts on its default settings" +
        (movedTo.empty() ? "; the file could not be moved aside (" + failure +
                               ") and is not written in this run."
                         : ". The old file is kept as " + movedTo + ".");
}

}  // namespace

double SettingsLineNumber(std::string_view line) {
    // Blanks count for nothing anywhere in the number, as in the files older runs wrote.
    std::string compact;
    for (char c : line)
        if (c != ' ' && c != '\t') compact += c;
    size_t i = 0;
    std::string text;
    if (i < compact.size() && (compact[i] == '-' || compact[i] == '+')) text += compact[i++];
    bool digits = false;
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
        text += compact[i++];
        digits = true;
    }
    if (i < compact.size() && compact[i] == '.') {
        text += compact[i++];
        while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
            text += compact[i++];
            digits = true;
        }
    }
    if (!digits) return 0;
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < compact.size() && (compact[j] == '-' || compact[j] == '+'))
            exponent += compact[j++];
        bool expDigits = false;
        while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j]))) {
            exponent += compact[j++];
            expDigits = true;
        }
        if (expDigits) text += exponent;
    }
    // A number too large for any value ("5E522") counts for nothing, as text does: written back
    // as "inf" it would not read as the same number.
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

std::string FormatSettingsNumber(double value) {
    std::string digits;
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        digits = std::to_string(static_cast<long long>(value));
    } else {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        digits = buffer;
    }
    return (value < 0 ? "" : " ") + digits + " ";
}

std::string SettingsFilePath(const CoreState& state) {
    return ProgramFilePath(state, "qorvane.ini");
}

void ReadSettingsFile(CoreState& state) {
    Settings& s = state.settings;
    std::vector<std::string> lines;
    const std::string path = SettingsFilePath(state);
    std::string why;
    // Nothing past the last line the system writes is ever used, nor read.
    if (!ReadTextFileLines(path, lines, Settings::LineCount, -1, &why)) {
        if (!why.empty()) KeepUnreadableSettings(state, path, why);
        return;
    }
    // A short file: the missing lines count as empty.
    lines.resize(Settings::LineCount);
    s.Lines = lines;

    // A number that does not fit 16 bits gives its line the default (0) and reading goes on;
    // stopping there would make exit overwrite every later line with defaults.
    auto int16 = [&](int line) { return SettingsLineInt16(lines[line]).value_or(0); };
    auto number = [&](int line) { return SettingsLineNumber(lines[line]); };

    s.SysExInputDevice = int16(3);
    s.SpareNumber = number(4);
    s.OutputDevice = int16(5);
    s.MainWindowTop = number(6);
    s.MainWindowLeft = number(7);
    s.MainWindowWidth = number(8);
    s.MainWindowHeight = number(9);
    state.model.ModelCode = int16(21);
    s.JoystickVerticalController = int16(22);
    s.JoystickHorizontalController = int16(23);
    s.PianoVelocity = int16(24);
    s.JoystickAutoReset = int16(25);
    // A channel outside 0..15 would put a status byte into every header: it gives the default.
    if (!SetGlobalChannel(state, int16(26))) SetGlobalChannel(state, 0);
    state.CurrentMode = int16(27);
    s.KeyboardInputDevice = int16(28);
    s.KeyboardInputActivate = int16(29);
    int channel = int16(31);
    s.KeyboardChannel = (channel >= 0 && channel <= 15) ? channel : 0;
    s.RemoteControllerNumber = int16(32);
    s.MidiSetupShownFlag = int16(33);
    s.PatternMapChoice = int16(34);
    s.UpdateScriptSwitch = int16(35);
    s.CubaseScriptPath = lines[36];
    state.link.BankSelectMap = int16(37);
    for (size_t i = 0; i < kPauseFunctions.size(); ++i)
        s.TransmitIntervals[kPauseFunctions[i]] = int16(38 + static_cast<int>(i));
    s.ExportGrouping = int16(42);
    s.CakewalkFilePath = lines[43];
    s.MossBoardPresent = int16(51);
    s.KeyboardLocalSwitch = int16(53);
}

bool WriteSettingsFile(CoreState& state) {
    Hooks::Call(state.hooks.StoreMainWindowPlacement, state);
    Settings& s = state.settings;
    // The user heard at start that it stays as it is.
    if (s.KeptUnread) return false;
    auto kept = [&](int line) {
        return line < static_cast<int>(s.Lines.size()) ? s.Lines[line] : std::string();
    };
    auto num = [](double v) { return FormatSettingsNumber(v); };

    std::vector<std::string> out;
    out.reserve(Settings::LineCount);
    out.push_back(kHeader);
    out.push_back(kept(1));
    out.push_back(kept(2));
    out.push_back(num(s.SysExInputDevice));
    out.push_back(s.SpareNumber ? num(*s.SpareNumber) : std::string());
    out.push_back(num(s.OutputDevice));
    out.push_back(num(s.MainWindowTop));
    out.push_back(num(s.MainWindowLeft));
    out.push_back(num(s.MainWindowWidth));
    out.push_back(num(s.MainWindowHeight));
    for (int line = 10; line <= 20; ++line) out.push_back(kept(line));
    out.push_back(num(state.model.ModelCode));
    out.push_back(num(s.JoystickVerticalController));
    out.push_back(num(s.JoystickHorizontalController));
    out.push_back(num(s.PianoVelocity));
    out.push_back(num(s.JoystickAutoReset));
    out.push_back(num(state.GlobalChannel));
    out.push_back(num(state.CurrentMode));
    out.push_back(num(s.KeyboardInputDevice));
    out.push_back(num(s.KeyboardInputActivate));
    out.push_back(kept(30));
    out.push_back(num(s.KeyboardChannel));
    out.push_back(num(s.RemoteControllerNumber));
    out.push_back(num(s.MidiSetupShownFlag));
    out.push_back(num(s.PatternMapChoice));
    out.push_back(num(s.UpdateScriptSwitch));
    out.push_back(s.CubaseScriptPath);
    out.push_back(num(state.link.BankSelectMap));
    for (int function : kPauseFunctions) out.push_back(num(s.TransmitIntervals[function]));
    out.push_back(num(s.ExportGrouping));
    out.push_back(s.CakewalkFilePath);
    for (int line = 44; line <= 50; ++line) out.push_back(kPlaceholder);
    out.push_back(num(s.MossBoardPresent));
    out.push_back(std::string());
    out.push_back(num(s.KeyboardLocalSwitch));

    std::string content;
    for (const std::string& line : out) content += line + state.NewLine;
    s.Lines = out;
    return WriteWholeFile(state, SettingsFilePath(state), content);
}

}  // namespace qorvane
