// The help viewer: the contents and index of the compiled help file as trees, and a browser that takes
// every page, style sheet and picture out of the file.
#include "ui/windows/UnitfrmHelp.h"

#include "platform/chm/UnitHelpFile.h"
#include "ui/windows/UnitForms.h"
#include "ui/app/UnitIcons.h"
#include "ui/app/UnitQtText.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>
#include <vector>

const char* const HelpViewerTitle = "Varnel程序帮助";

namespace
{
// Pages are addressed as chm:/path inside the file, so that a relative link resolves against the page
// that holds it.
const QString HelpScheme = QStringLiteral("chm");
constexpr int LocalRole = Qt::UserRole;

// The page a contents entry or link leads to, without the place within it: "/commands.html" of
// "commands.html#run".
QString InsidePath(const QString& Local)
{
    return Q(HelpPagePath(S(Local)));
}

// The browser of the viewer: every page, style sheet and picture is read out of the help file.
class THelpBrowser : public QTextBrowser
{
  public:
    THelpBrowser(std::shared_ptr<const THelpFile> File, QWidget* Parent)
        : QTextBrowser(Parent), FFile(std::move(File))
    {
        // The viewer follows links itself: the browser would hand every scheme but file: and qrc: to
        // the desktop, pages of the help file included.
        setOpenLinks(false);
    }

    QVariant loadResource(int Type, const QUrl& Name) override
    {
        const QUrl Url = Name.isRelative() ? source().resolved(Name) : Name;
        if (Url.scheme() != HelpScheme)
            return {};
        const std::optional<std::string> Bytes = FFile->Read(S(Url.path()));
        if (!Bytes)
            return {};
        if (Type == QTextDocument::HtmlResource || Type == QTextDocument::StyleSheetResource ||
            Type == QTextDocument::MarkdownResource)
            return Q(FFile->Decode(*Bytes));
        // A picture: the document makes an image of the bytes.
        return QByteArray(Bytes->data(), static_cast<qsizetype>(Bytes->size()));
    }

  private:
    // Shared with the window, so that the file stays open as long as the browser may ask for a picture.
    std::shared_ptr<const THelpFile> FFile;
};

// Books and pages of the contents get their pictures; a flat list, as the index usually is, gets
// neither pictures nor room for branches.
void AddTopics(QTreeWidget* Tree, QTreeWidgetItem* Parent, const std::vector<THelpTopic>& Topics,
               bool Pictures)
{
    const QIcon Folder = Tree->style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon Page = Tree->style()->standardIcon(QStyle::SP_FileIcon);
    for (const THelpTopic& Topic : Topics)
    {
        auto* Item = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(Tree);
        Item->setText(0, Q(Topic.Name));
        Item->setData(0, LocalRole, Q(Topic.Local));
        if (Pictures)
            Item->setIcon(0, Topic.Children.empty() ? Page : Folder);
        AddTopics(Tree, Item, Topic.Children, Pictures);
    }
}

QTreeWidget* MakeTopicTree(QWidget* Parent, const char* Name, const std::vector<THelpTopic>& Topics)
{
    auto* Tree = new QTreeWidget(Parent);
    Tree->setObjectName(QString::fromLatin1(Name));
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    bool Flat = true;
    for (const THelpTopic& Topic : Topics)
        Flat = Flat && Topic.Children.empty();
    AddTopics(Tree, nullptr, Topics, !Flat);
    Tree->expandAll();
    Tree->setRootIsDecorated(!Flat);
    return Tree;
}
} // namespace

TfrmHelp::TfrmHelp(std::unique_ptr<THelpFile> File) : QWidget(nullptr, Qt::Window), FFile(std::move(File))
{
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString::fromUtf8(HelpViewerTitle));
    setWindowIcon(ProgramIcon());
    SetFormFont(this);
    resize(920, 660);

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    BackAction = ToolBar1->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("后退"));
    BackAction->setShortcut(QKeySequence::Back);
    ForwardAction =
        ToolBar1->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("前进"));
    ForwardAction->setShortcut(QKeySequence::Forward);
    HomeAction = ToolBar1->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("主页"));
    Layout->addWidget(ToolBar1);

    auto* Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setChildrenCollapsible(false);
    PageControl1 = new QTabWidget(Splitter);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TreeView1 = MakeTopicTree(PageControl1, "TreeView1", FFile->Topics(FFile->FContentsFile));
    ListView1 = MakeTopicTree(PageControl1, "ListView1", FFile->Topics(FFile->FIndexFile));
    PageControl1->addTab(TreeView1, QStringLiteral("目录"));
    PageControl1->addTab(ListView1, QStringLiteral("索引"));
    auto* Browser = new THelpBrowser(FFile, Splitter);
    Browser->setObjectName(QStringLiteral("Browser1"));
    Browser1 = Browser;
    Splitter->addWidget(PageControl1);
    Splitter->addWidget(Browser1);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({240, 680});
    Layout->addWidget(Splitter, 1);

    connect(BackAction, &QAction::triggered, Browser1, &QTextBrowser::backward);
    connect(ForwardAction, &QAction::triggered, Browser1, &QTextBrowser::forward);
    connect(HomeAction, &QAction::triggered, Browser1, &QTextBrowser::home);
    connect(Browser1, &QTextBrowser::backwardAvailable, BackAction, &QAction::setEnabled);
    connect(Browser1, &QTextBrowser::forwardAvailable, ForwardAction, &QAction::setEnabled);
    connect(Browser1, &QTextBrowser::sourceChanged, this, [this](const QUrl& Url) { PageShown(Url); });
    connect(Browser1, &QTextBrowser::anchorClicked, this, [this](const QUrl& Url) { LinkClicked(Url); });
    for (QTreeWidget* Tree : {TreeView1, ListView1})
    {
        // A click or Enter shows the entry's page. Not every change of the current entry: a list that
        // takes the focus makes its first entry current by itself.
        connect(Tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* Item) { TopicChosen(Item); });
        connect(Tree, &QTreeWidget::itemActivated, this,
                [this](QTreeWidgetItem* Item) { TopicChosen(Item); });
    }
    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);

    // The viewer ends with the program, whose main window may close while it is open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);

    ShowTopic(Q(FFile->FDefaultTopic));
}

TfrmHelp::~TfrmHelp() = default;

bool TfrmHelp::ShowTopic(const QString& Local)
{
    if (Local.isEmpty() || !FFile->Read(S(InsidePath(Local))))
        return false;
    QUrl Url;
    Url.setScheme(HelpScheme);
    Url.setPath(InsidePath(Local));
    const QString Fragment = Local.section(QLatin1Char('#'), 1);
    if (!Fragment.isEmpty())
        Url.setFragment(Fragment);
    Browser1->setSource(Url);
    return true;
}

void TfrmHelp::TopicChosen(QTreeWidgetItem* Item)
{
    if (Item)
        ShowTopic(Item->data(0, LocalRole).toString());
}

// A page of the help file is shown in the viewer, anything else (a web address, mail) by the desktop.
void TfrmHelp::LinkClicked(const QUrl& Url)
{
    if (Url.scheme() != HelpScheme)
    {
        QDesktopServices::openUrl(Url);
        return;
    }
    if (FFile->Read(S(InsidePath(Url.path()))))
        Browser1->setSource(Url);
}

// The contents follow the page, whichever way it was reached: a link, back, forward or home.
void TfrmHelp::PageShown(const QUrl& Url)
{
    const QString Shown = Url.path();
    QTreeWidgetItem* Match = nullptr;
    for (QTreeWidgetItemIterator It(TreeView1); *It && !Match; ++It)
        if (InsidePath((*It)->data(0, LocalRole).toString()).compare(Shown, Qt::CaseInsensitive) == 0)
            Match = *It;
    if (!Match || Match == TreeView1->currentItem())
        return;
    const QSignalBlocker Quiet(TreeView1);
    TreeView1->setCurrentItem(Match);
}

bool ShowHelpViewer(const std::string& FileName)
{
    std::unique_ptr<THelpFile> File = THelpFile::Open(FileName);
    // A file that opens but whose start page cannot be read is as damaged as one that does not open.
    if (!File || File->FDefaultTopic.empty() || !File->Read(HelpPagePath(File->FDefaultTopic)))
        return false;
    auto* Window = new TfrmHelp(std::move(File));
    // Centred on the screen, where the window manager does not place it.
    CentreOnScreen(Window);
    Window->show();
    Window->raise();
    Window->activateWindow();
    return true;
}
