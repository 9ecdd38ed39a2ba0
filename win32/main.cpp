/*
 * Parses the command line first; an answer it holds is told to the user and ends the program
 * before a form exists.
 */
#include "Application.h"
#include "CommandLine.h"
#include "CommandLineText.h"
#include "TimerUnit.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const timer::CommandLine commandLine =
        timer::ParseCommandLine(timer::CommandLineArguments(), timer::Platform::Windows);
    timer::TApplication application;
    if (const auto& answer = commandLine.answer) {
        timer::TellUser(answer->text, answer->stream == timer::Answer::Stream::Error,
                        application.Title());
        return answer->status;
    }
    // Declared after the application, so it is destroyed first, while TApplication::Instance()
    // still answers.
    timer::TForm1 form;
    if (commandLine.duration) {
        form.StartFrom(*commandLine.duration);
    }
    return application.Run();
}
