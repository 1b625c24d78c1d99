// The help viewer "Varnel程序帮助": shows the pages of the compiled help file help_Varnel.chm, read by
// THelpFile (platform/chm/UnitHelpFile.h), beside their contents and index.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

class QAction;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;
class THelpFile;

// The title by which an open viewer is found.
extern const char* const HelpViewerTitle;

// A top-level window of its own that deletes itself when closed. It does not keep the program running:
// closing the main window ends the program with the viewer still open.
class TfrmHelp : public QWidget
{
  public:
    explicit TfrmHelp(std::unique_ptr<THelpFile> File);
    ~TfrmHelp() override;

    // Shows a page of the file, e.g. "/commands.html#run"; false when the file has no such page.
    bool ShowTopic(const QString& Local);

    QToolBar* ToolBar1 = nullptr;
    QAction* BackAction = nullptr;
    QAction* ForwardAction = nullptr;
    QAction* HomeAction = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* TreeView1 = nullptr; // the contents
    QTreeWidget* ListView1 = nullptr; // the index
    QTextBrowser* Browser1 = nullptr; // the page, read from the help file

  private:
    void TopicChosen(QTreeWidgetItem* Item);
    void LinkClicked(const QUrl& Url);
    void PageShown(const QUrl& Url);

    std::shared_ptr<THelpFile> FFile;
};

// Opens a viewer window on FileName; returns false, and opens nothing, when the file cannot be opened or
// read or its start page is missing.
bool ShowHelpViewer(const std::string& FileName);
