// Pictures of the toolbar commands and the program icon. The desktop theme's icon is used where it
// has one; otherwise a small picture of our own is drawn, so no button is ever blank.
#pragma once

#include <QIcon>

enum class TCommandPicture
{
    New,
    Open,
    Save,
    Print,
    Pan,
    ZoomIn,
    ZoomOut,
    FitWindow,
    Faster,
    Slower,
    BackToStart,
    Run,
    Pause,
    Table,
    Curves,
    Property,
    Help,
    About
};

QIcon CommandIcon(TCommandPicture Picture);
// Our own picture of a command, without the theme.
QIcon OwnCommandIcon(TCommandPicture Picture);
// The program's icon: a small four-bar linkage.
QIcon ProgramIcon();
