// What every window of the program shares: the font its texts are set in and its place on opening.
#pragma once

class QDialog;
class QWidget;

// Sets Form in 宋体 at 14 pixels, the font of all the program's windows.
void SetFormFont(QWidget* Form);

// Moves Form, at its present size, to the middle of the screen Near is on (the primary screen when Near
// is null or not yet on one).
void CentreOnScreen(QWidget* Form, const QWidget* Near = nullptr);

// A dialog whose controls stand at fixed places: in the windows' font, Width × Height and no larger or
// smaller, without a size grip, centred on the screen Near is on. Moved there before it is shown, it
// does not place itself over its parent.
void SetUpFixedDialog(QDialog* Form, int Width, int Height, const QWidget* Near);
