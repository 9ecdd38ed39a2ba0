#ifndef TIMER_WIN32_PROGRAM_ICON_H
#define TIMER_WIN32_PROGRAM_ICON_H

// The id of the program's icon group in its resources (dist/windows/resources.rc.in). A plain
// macro with include guards, since the resource compiler reads this file too. Explorer shows
// the first icon group of an exe, so this is the lowest id.
#define TIMER_PROGRAM_ICON 1

#endif
