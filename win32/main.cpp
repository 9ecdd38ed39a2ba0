#include "Application.h"
#include "TimerUnit.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    timer::TApplication application;
    timer::TForm1 form;
    return application.Run();
}
