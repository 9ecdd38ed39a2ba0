/*
 * Stands in for the window with public fields: setters store what they are given, getters return
 * it, and a test can preset or read the same fields directly. Changes of format, caption, start
 * bounds and options are also appended to calls as short text, so that their order can be checked.
 * Start bounds and the bounds to keep are separate fields, so setting the first never alters what
 * BoundsToKeep() returns.
 */
#pragma once

#include "FormView.h"

#include <string>
#include <vector>

namespace timer::testing {

// The window's controls as the logic, the countdown and the settings leave them, with the
// calls that reach the window noted in order (the editor's and the focus's aside).
class FakeFormView : public FormView {
public:
    int FormatIndex() const override { return formatIndex; }
    void SetFormatIndex(int index) override {
        formatIndex = index;
        calls.push_back("format " + std::to_string(index));
    }
    void SetDisplayCaption(const std::string& text) override {
        caption = text;
        calls.push_back("caption " + text);
    }
    void SetDisplayColors(const DisplayColors& shown) override { colors = shown; }
    bool TickEnabled() const override { return ticking; }
    void SetTickEnabled(bool enabled) override { ticking = enabled; }
    void SetStartBound(Bound bound, int value) override {
        static const char* const kNames[] = {"left", "top", "width", "height"};
        // Both tables are indexed by the number of the Bound, so their order must follow the
        // enum's. Index 2 with value 232 writes startBounds.width and notes "width 232".
        int Bounds::*const kFields[] = {&Bounds::left, &Bounds::top, &Bounds::width,
                                        &Bounds::height};
        startBounds.*kFields[static_cast<int>(bound)] = value;
        calls.push_back(std::string(kNames[static_cast<int>(bound)]) + " " + std::to_string(value));
    }
    void SetOptions(const WindowOptions& given) override {
        options = given;
        // Of the options, only alwaysOnTop shows in the note; the others have to be checked in the
        // options field.
        calls.push_back(std::string("options") + (given.alwaysOnTop ? " on top" : ""));
    }

    bool EditorOpen() const override { return editorOpen; }
    void OpenEditor(const std::string& text) override {
        editorOpen = true;
        editorText = text;
        ++editorOpenings;
    }
    std::string EditorText() const override { return editorText; }
    // The text and the count of openings stay, so a test can still check them after closing.
    void CloseEditor() override { editorOpen = false; }
    void FocusStartButton() override { startFocused = true; }

    Bounds BoundsToKeep() const override { return bounds; }
    WindowOptions Options() const override { return options; }

    int formatIndex = 0;
    std::string caption = "0";
    DisplayColors colors{kBlack, kLime};
    bool ticking = false;
    Bounds startBounds;
    WindowOptions options;
    bool editorOpen = false;
    std::string editorText;
    int editorOpenings = 0;
    bool startFocused = false;
    Bounds bounds{140, 90, 232, 167};
    std::vector<std::string> calls;
};

} // namespace timer::testing
