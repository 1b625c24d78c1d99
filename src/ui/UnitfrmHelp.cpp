// The help viewer: the compiled help file read through chmlib, its contents and index files parsed into
// trees, and a browser that takes every page, style sheet and picture out of the file.
#include "ui/UnitfrmHelp.h"

#include "ui/UnitIcons.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <chm_lib.h>

#include <cctype>
#include <optional>
#include <vector>

const char* const HelpViewerTitle = "Varnel程序帮助";

namespace
{
// Pages are addressed as chm:/path inside the file, so that a relative link resolves against the page
// that holds it.
const QString HelpScheme = QStringLiteral("chm");
// A file inside larger than this is taken for damage rather than read into memory.
constexpr LONGUINT64 MaxObjectSize = 64 * 1024 * 1024;
constexpr int LocalRole = Qt::UserRole;

// The paths inside the file start with "/"; the contents and the #SYSTEM record name them without it.
QString Rooted(const QString& Path)
{
    return Path.startsWith(QLatin1Char('/')) ? Path : QLatin1Char('/') + Path;
}

// The page a contents entry or link leads to, without the place within it: "/commands.html" of
// "commands.html#run". Files of the help system itself have "#" in their names and are not named so.
QString InsidePath(const QString& Local)
{
    return Rooted(Local.section(QLatin1Char('#'), 0, 0).trimmed());
}

// The code page in which a help file of a given language (Windows LCID) writes its contents, index and
// title: help readers decode those by the language, as they carry no charset of their own.
QByteArray LanguageCharset(unsigned Language)
{
    switch (Language & 0xFFFF)
    {
    case 0x0804:          // Chinese (PRC)
    case 0x1004:          // Chinese (Singapore)
        return "GB18030"; // contains GB2312
    case 0x0404:          // Chinese (Taiwan)
    case 0x0C04:          // Chinese (Hong Kong)
    case 0x1404:          // Chinese (Macao)
        return "Big5";
    default:
        return "windows-1252";
    }
}

// The charset a page names in its head (<meta charset=...> or content="...; charset=..."), or empty.
QByteArray DeclaredCharset(const QByteArray& Bytes)
{
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        return "UTF-8";
    const QByteArray Head = Bytes.left(2048).toLower();
    const qsizetype At = Head.indexOf("charset=");
    if (At < 0)
        return {};
    qsizetype I = At + 8;
    while (I < Head.size() && (Head[I] == '"' || Head[I] == '\'' || Head[I] == ' '))
        ++I;
    qsizetype End = I;
    while (End < Head.size() && (std::isalnum(static_cast<unsigned char>(Head[End])) || Head[End] == '-' ||
                                 Head[End] == '_' || Head[End] == '.' || Head[End] == ':'))
        ++End;
    return Head.mid(I, End - I);
}

// "&amp;", "&lt;", "&#20320;" and the like in an attribute value of the contents or index.
QString Unescape(const QString& Text)
{
    if (!Text.contains(QLatin1Char('&')))
        return Text;
    QString Out;
    for (qsizetype I = 0; I < Text.size(); ++I)
    {
        const qsizetype Semi = Text[I] == QLatin1Char('&') ? Text.indexOf(QLatin1Char(';'), I) : -1;
        if (Semi < 0 || Semi - I > 10)
        {
            Out += Text[I];
            continue;
        }
        const QString Name = Text.mid(I + 1, Semi - I - 1);
        static const std::pair<const char*, char32_t> Named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
        bool Ok = false;
        char32_t Code = 0;
        if (Name.startsWith(QLatin1String("#x")) || Name.startsWith(QLatin1String("#X")))
            Code = Name.mid(2).toUInt(&Ok, 16);
        else if (Name.startsWith(QLatin1Char('#')))
            Code = Name.mid(1).toUInt(&Ok, 10);
        else
            for (const auto& [Entity, Char] : Named)
                if (Name == QLatin1String(Entity))
                {
                    Code = Char;
                    Ok = true;
                }
        if (!Ok || Code == 0 || Code > 0x10FFFF)
        {
            Out += Text[I];
            continue;
        }
        Out += QString::fromUcs4(&Code, 1);
        I = Semi;
    }
    return Out;
}

// One tag of a sitemap: its name in small letters ("ul", "/ul", "object", "param") and its attributes.
struct TTag
{
    QString Name;
    std::vector<std::pair<QString, QString>> Attributes;

    QString Attribute(const QString& Key) const
    {
        for (const auto& [K, V] : Attributes)
            if (K == Key)
                return V;
        return {};
    }
};

// Reads the tag that starts at Text[At] == '<'; At moves past its '>'.
TTag ReadTag(const QString& Text, qsizetype& At)
{
    TTag Tag;
    qsizetype I = At + 1;
    auto SkipSpace = [&]
    {
        while (I < Text.size() && Text[I].isSpace())
            ++I;
    };
    auto ReadName = [&]
    {
        const qsizetype Start = I;
        while (I < Text.size() && !Text[I].isSpace() && Text[I] != QLatin1Char('>') &&
               Text[I] != QLatin1Char('=') && !(Text[I] == QLatin1Char('/') && I > Start))
            ++I;
        return Text.mid(Start, I - Start).toLower();
    };
    SkipSpace();
    Tag.Name = ReadName();
    for (;;)
    {
        SkipSpace();
        if (I >= Text.size())
            break;
        if (Text[I] == QLatin1Char('>'))
        {
            ++I;
            break;
        }
        if (Text[I] == QLatin1Char('/'))
        {
            ++I;
            continue;
        }
        const QString Key = ReadName();
        SkipSpace();
        QString Value;
        if (I < Text.size() && Text[I] == QLatin1Char('='))
        {
            ++I;
            SkipSpace();
            if (I < Text.size() && (Text[I] == QLatin1Char('"') || Text[I] == QLatin1Char('\'')))
            {
                const QChar Quote = Text[I];
                const qsizetype End = Text.indexOf(Quote, I + 1);
                const qsizetype Stop = End < 0 ? Text.size() : End;
                Value = Text.mid(I + 1, Stop - I - 1);
                I = End < 0 ? Stop : End + 1;
            }
            else
            {
                const qsizetype Start = I;
                while (I < Text.size() && !Text[I].isSpace() && Text[I] != QLatin1Char('>'))
                    ++I;
                Value = Text.mid(Start, I - Start);
            }
        }
        if (Key.isEmpty())
            ++I; // a stray character; move on rather than loop
        else
            Tag.Attributes.emplace_back(Key, Unescape(Value));
    }
    At = I;
    return Tag;
}
} // namespace

// An entry of the contents or the index: the name shown, the page it leads to (empty for a heading
// that only groups others) and the entries under it.
struct THelpTopic
{
    QString Name;
    QString Local;
    std::vector<THelpTopic> Children;
};

// The entries of a sitemap, the HTML-like format of the contents (.hhc) and index (.hhk) files:
// <UL> lists of <LI><OBJECT type="text/sitemap"> with <param name="Name"> and <param name="Local">,
// a nested <UL> holding the entries under the one before it.
static std::vector<THelpTopic> ParseSitemap(const QString& Text)
{
    std::vector<THelpTopic> Root;
    // The lists open at each depth. A list only ever grows at the deepest level, so the pointers into
    // the levels above stay valid while a deeper list is filled.
    std::vector<std::vector<THelpTopic>*> Levels{&Root};
    int Depth = 0;
    std::optional<THelpTopic> Entry;
    for (qsizetype At = Text.indexOf(QLatin1Char('<')); At >= 0; At = Text.indexOf(QLatin1Char('<'), At))
    {
        if (Text.mid(At, 4) == QLatin1String("<!--"))
        {
            const qsizetype End = Text.indexOf(QLatin1String("-->"), At);
            At = End < 0 ? Text.size() : End + 3;
            continue;
        }
        const TTag Tag = ReadTag(Text, At);
        if (Tag.Name == QLatin1String("ul"))
        {
            // The outermost list holds the top entries; each list inside holds the entries under the
            // last entry before it.
            if (++Depth > 1)
            {
                std::vector<THelpTopic>* Current = Levels.back();
                Levels.push_back(Current->empty() ? Current : &Current->back().Children);
            }
        }
        else if (Tag.Name == QLatin1String("/ul"))
        {
            if (Depth > 1)
                Levels.pop_back();
            if (Depth > 0)
                --Depth;
        }
        else if (Tag.Name == QLatin1String("object"))
        {
            if (Tag.Attribute(QStringLiteral("type"))
                    .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0)
                Entry.emplace();
        }
        else if (Tag.Name == QLatin1String("param") && Entry)
        {
            // An index keyword may list several topics, each with its own Name and Local: the keyword
            // comes first and leads to the first topic.
            const QString Key = Tag.Attribute(QStringLiteral("name")).toLower();
            const QString Value = Tag.Attribute(QStringLiteral("value"));
            if (Key == QLatin1String("name") && Entry->Name.isEmpty())
                Entry->Name = Value.trimmed();
            else if (Key == QLatin1String("local") && Entry->Local.isEmpty())
                Entry->Local = Value.trimmed();
        }
        else if (Tag.Name == QLatin1String("/object") && Entry)
        {
            if (!Entry->Name.isEmpty())
                Levels.back()->push_back(std::move(*Entry));
            Entry.reset();
        }
    }
    return Root;
}

// A compiled help file open for reading.
class THelpFile
{
  public:
    // Null when the file cannot be opened or is no compiled help file.
    static std::unique_ptr<THelpFile> Open(const std::string& FileName);
    ~THelpFile() { chm_close(FHandle); }
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;

    // The bytes of a file inside ("/index.html", "/#SYSTEM"), or nothing when it is missing or cannot
    // be read whole.
    std::optional<QByteArray> Read(const QString& Path) const;
    // Text of a page, style sheet, contents or index file: in the charset it declares, else in the code
    // page of the file's language.
    QString Decode(const QByteArray& Bytes) const;
    // The entries of the contents or the index file; none when the file has none.
    std::vector<THelpTopic> Topics(const QString& SitemapPath) const;

    QString FDefaultTopic; // the start page, "/index.html"
    QString FContentsFile; // "/help_Varnel.hhc"
    QString FIndexFile;
    unsigned FLanguage = 0; // Windows language id; 0x804 is Simplified Chinese

  private:
    explicit THelpFile(chmFile* Handle) : FHandle(Handle) {}
    void ReadSystem();
    chmFile* FHandle;
};

std::unique_ptr<THelpFile> THelpFile::Open(const std::string& FileName)
{
    chmFile* Handle = chm_open(FileName.c_str());
    if (!Handle)
        return nullptr;
    std::unique_ptr<THelpFile> File(new THelpFile(Handle));
    File->ReadSystem();
    return File;
}

std::optional<QByteArray> THelpFile::Read(const QString& Path) const
{
    chmUnitInfo Unit;
    const QByteArray Name = Rooted(Path).toUtf8();
    if (chm_resolve_object(FHandle, Name.constData(), &Unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (Unit.length > MaxObjectSize)
        return std::nullopt;
    QByteArray Bytes(static_cast<qsizetype>(Unit.length), Qt::Uninitialized);
    if (Unit.length == 0)
        return Bytes;
    const LONGINT64 Got = chm_retrieve_object(FHandle, &Unit, reinterpret_cast<unsigned char*>(Bytes.data()),
                                              0, static_cast<LONGINT64>(Unit.length));
    if (Got != static_cast<LONGINT64>(Unit.length))
        return std::nullopt;
    return Bytes;
}

// The #SYSTEM file of the help file: a version word, then records of a 16-bit code, a 16-bit length and
// the data. Code 0 names the contents file, 1 the index file, 2 the start page, 4 begins with the
// language id; names end with a null byte.
void THelpFile::ReadSystem()
{
    if (const std::optional<QByteArray> System = Read(QStringLiteral("/#SYSTEM")))
    {
        const auto* P = reinterpret_cast<const unsigned char*>(System->constData());
        const qsizetype Size = System->size();
        auto Word = [P](qsizetype At) { return unsigned(P[At]) | unsigned(P[At + 1]) << 8; };
        for (qsizetype At = 4; At + 4 <= Size;)
        {
            const unsigned Code = Word(At);
            const qsizetype Length = Word(At + 2);
            const qsizetype Data = At + 4;
            if (Data + Length > Size)
                break;
            const QByteArray Text = System->mid(Data, Length).split('\0').first();
            if (Code == 0 && !Text.isEmpty())
                FContentsFile = Rooted(QString::fromLatin1(Text));
            else if (Code == 1 && !Text.isEmpty())
                FIndexFile = Rooted(QString::fromLatin1(Text));
            else if (Code == 2 && !Text.isEmpty())
                FDefaultTopic = Rooted(QString::fromLatin1(Text));
            else if (Code == 4 && Length >= 4)
                FLanguage = Word(Data) | Word(Data + 2) << 16;
            At = Data + Length;
        }
    }
    // A file without those records: its first contents file and the usual name of a start page.
    if (FContentsFile.isEmpty())
    {
        QString Found;
        chm_enumerate_dir(
            FHandle, "/", CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
            [](chmFile*, chmUnitInfo* Unit, void* Context)
            {
                const QString Path = QString::fromUtf8(Unit->path);
                if (!Path.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive))
                    return CHM_ENUMERATOR_CONTINUE;
                *static_cast<QString*>(Context) = Path;
                return CHM_ENUMERATOR_SUCCESS;
            },
            &Found);
        FContentsFile = Found;
    }
    if (FDefaultTopic.isEmpty())
        for (const char* Name : {"/index.html", "/index.htm", "/default.html", "/default.htm"})
            if (Read(QString::fromLatin1(Name)))
            {
                FDefaultTopic = QString::fromLatin1(Name);
                break;
            }
}

QString THelpFile::Decode(const QByteArray& Bytes) const
{
    QByteArray Charset = DeclaredCharset(Bytes);
    if (Charset.isEmpty())
        Charset = LanguageCharset(FLanguage);
    // Qt decodes the code pages beyond UTF-8 and Latin-1 through ICU.
    QStringDecoder Decoder(Charset.constData());
    if (!Decoder.isValid())
        return QString::fromUtf8(Bytes);
    return Decoder.decode(Bytes);
}

std::vector<THelpTopic> THelpFile::Topics(const QString& SitemapPath) const
{
    if (SitemapPath.isEmpty())
        return {};
    const std::optional<QByteArray> Bytes = Read(SitemapPath);
    return Bytes ? ParseSitemap(Decode(*Bytes)) : std::vector<THelpTopic>{};
}

namespace
{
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
        const std::optional<QByteArray> Bytes = FFile->Read(Url.path());
        if (!Bytes)
            return {};
        if (Type == QTextDocument::HtmlResource || Type == QTextDocument::StyleSheetResource ||
            Type == QTextDocument::MarkdownResource)
            return FFile->Decode(*Bytes);
        // A picture: the document makes an image of the bytes.
        return *Bytes;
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
        Item->setText(0, Topic.Name);
        Item->setData(0, LocalRole, Topic.Local);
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
    QFont Font(QStringLiteral("宋体"));
    Font.setPixelSize(14);
    setFont(Font);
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

    ShowTopic(FFile->FDefaultTopic);
}

TfrmHelp::~TfrmHelp() = default;

bool TfrmHelp::ShowTopic(const QString& Local)
{
    if (Local.isEmpty() || !FFile->Read(InsidePath(Local)))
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
    if (FFile->Read(InsidePath(Url.path())))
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
    if (!File || File->FDefaultTopic.isEmpty() || !File->Read(InsidePath(File->FDefaultTopic)))
        return false;
    auto* Window = new TfrmHelp(std::move(File));
    // Centred on the screen, where the window manager does not place it.
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
    {
        const QRect Area = Screen->availableGeometry();
        Window->move(Area.center() - QPoint(Window->width() / 2, Window->height() / 2));
    }
    Window->show();
    Window->raise();
    Window->activateWindow();
    return true;
}
