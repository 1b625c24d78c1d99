// The help viewer: reads the compiled help file and shows its pages with their contents.
#pragma once

#include <QWidget>
#include <string>

// The title by which an open viewer is found.
extern const char* const HelpViewerTitle;

// Opens a viewer window on FileName; returns false when the file cannot be opened or read.
bool ShowHelpViewer(const std::string& FileName);
