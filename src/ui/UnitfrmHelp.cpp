// The help viewer.
#include "ui/UnitfrmHelp.h"

const char* const HelpViewerTitle = "Varnel程序帮助";

bool ShowHelpViewer(const std::string&)
{
    return false;
}
