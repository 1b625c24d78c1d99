// The program's one file writer: a file is replaced whole or not at all, through a temporary file beside
// it, or where no file can be made there, in place with its old bytes kept until the new are on disk.
#include "platform/UnitErrors.h"
#include "platform/UnitFileHandle.h"
#include "platform/UnitTextFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Whether a save waits for the disk; only a harness that saves thousands of throw-away files turns it off.
std::atomic<bool> SaveFlushes{true};

std::string ErrnoText(int Code)
{
    return std::strerror(Code);
}

// Why a save through a symbolic link that leads round in a loop is refused.
const std::string LoopText = std::string(std::strerror(ELOOP)) +
                             " (ELOOP): the symbolic link leads round in a loop and names no file; nothing "
                             "was written";

// Closes the descriptor and removes the temporary file unless the save went through.
struct TTempFile
{
    std::string Name;
    TFileHandle File{-1};
    bool Keep = false;
    ~TTempFile()
    {
        if (!Keep && !Name.empty())
            unlink(Name.c_str());
    }
};

// The file a save replaces: a symbolic link stays a link and the file it names gets the new content,
// also where that file is not there yet. A link that leads round in a loop names no file: it is
// refused, never replaced by a file of its own.
std::string SaveTarget(const std::string& FileName)
{
    std::string Path = FileName;
    for (int Hop = 0;; ++Hop)
    {
        struct stat Info;
        if (lstat(Path.c_str(), &Info) != 0)
        {
            if (errno == ELOOP)
                throw EInOutError(FileName, LoopText);
            return Path;
        }
        if (!S_ISLNK(Info.st_mode))
            return Path;
        // Linux follows at most 40 links in one path.
        if (Hop == 40)
            throw EInOutError(FileName, LoopText);
        std::string Next(PATH_MAX, '\0');
        const ssize_t Length = readlink(Path.c_str(), Next.data(), Next.size());
        if (Length < 0 || static_cast<std::size_t>(Length) >= Next.size())
            return Path;
        Next.resize(static_cast<std::size_t>(Length));
        // A relative link names a file beside the link.
        const std::size_t Slash = Path.rfind('/');
        if (Next.empty() || Next[0] != '/')
            Next = (Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1)) + Next;
        Path = Next;
    }
}

// The permissions of a newly created file: 0666 less the process's umask. umask can only be read by
// setting it, so it is set back at once; the program runs on one thread.
mode_t NewFileMode()
{
    const mode_t Mask = umask(0);
    umask(Mask);
    return 0666 & ~Mask;
}

// Whether a save whose temporary file could not be made (error TempError) may write over the existing
// file instead: only where the folder refuses new files to this user. A full or read-only disk is no
// reason, as writing in place would fail there as well, after the old content is gone.
bool MayWriteInPlace(int TempError, bool TargetExists)
{
    return TargetExists && (TempError == EACCES || TempError == EPERM);
}

// Writes Bytes to a device or a pipe, which holds no content to keep and cannot be replaced by a file.
void WriteToDevice(const std::string& FileName, const std::string& Target, const std::string& Bytes)
{
    TFileHandle File(open(Target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (File.Fd < 0)
        throw EInOutError(FileName, ErrnoText(errno));
    WriteAllBytes(File.Fd, FileName, Bytes);
    // A device or a pipe cannot be flushed to a disk; that is no failure of the write.
    if (SaveFlushes && fsync(File.Fd) != 0 && errno != EINVAL && errno != EROFS)
        throw EInOutError(FileName, ErrnoText(errno));
    const int Fd = File.Fd;
    File.Fd = -1;
    if (close(Fd) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
}

// Writes all of Bytes at Offset of the open file Fd; the error code of the first failure, or 0.
int PutBytesAt(int Fd, const std::string& Bytes, off_t Offset)
{
    std::size_t Done = 0;
    while (Done < Bytes.size())
    {
        const ssize_t Count = pwrite(Fd, Bytes.data() + Done, Bytes.size() - Done, Offset + off_t(Done));
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0)
            return Count < 0 ? errno : EIO;
        Done += static_cast<std::size_t>(Count);
    }
    return 0;
}

// The Size bytes of the open file Fd, or false when they cannot be read whole.
bool GetBytes(int Fd, std::size_t Size, std::string& Bytes)
{
    Bytes.assign(Size, '\0');
    std::size_t Done = 0;
    while (Done < Size)
    {
        const ssize_t Count = pread(Fd, Bytes.data() + Done, Size - Done, off_t(Done));
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0)
            return false;
        Done += static_cast<std::size_t>(Count);
    }
    return true;
}

// Replaces the content of the existing regular file Target by Bytes where no file can be made beside it.
// Nothing may be lost on the way: the old bytes are read first, the new size is reserved on the disk
// before anything is written, and on any failure after that the old bytes are put back and the file cut
// to its old size, so that a full disk or a failing write leaves the old file byte for byte.
void WriteInPlace(const std::string& FileName, const std::string& Target, const std::string& Bytes)
{
    const std::string Unkept = "the file's present content cannot be read, so it could not be kept should "
                               "the write fail; nothing was written";
    // Without O_CREAT: a file removed since it was checked is not made anew in a folder the user may
    // not write into.
    TFileHandle File(open(Target.c_str(), O_RDWR | O_CLOEXEC));
    if (File.Fd < 0)
    {
        // A file this user may write but not read.
        if (errno == EACCES && access(Target.c_str(), W_OK) == 0)
            throw EInOutError(FileName, Unkept);
        throw EInOutError(FileName, ErrnoText(errno));
    }
    struct stat Info;
    if (fstat(File.Fd, &Info) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    const off_t OldSize = Info.st_size;
    std::string Old;
    if (!GetBytes(File.Fd, static_cast<std::size_t>(OldSize), Old))
        throw EInOutError(FileName, Unkept);

    // Cuts the file back to its old size where it has another; 0 or the error code.
    const auto CutToOldSize = [&]() -> int
    {
        struct stat Now;
        if (fstat(File.Fd, &Now) == 0 && Now.st_size == OldSize)
            return 0;
        return ftruncate(File.Fd, OldSize) == 0 ? 0 : errno;
    };
    const off_t NewSize = static_cast<off_t>(Bytes.size());
    if (NewSize > OldSize)
    {
        // glibc reserves by writing a zero into every block beyond the end where the file system has no
        // reservation of its own, which leaves the old bytes alone as well.
        const int Error = posix_fallocate(File.Fd, 0, NewSize);
        if (Error != 0)
        {
            CutToOldSize();
            throw EInOutError(FileName, ErrnoText(Error));
        }
    }

    // From here the old bytes are at stake: every failure puts them back before it is reported.
    const auto Restore = [&](int Error)
    {
        if (PutBytesAt(File.Fd, Old, 0) != 0 || CutToOldSize() != 0 || fsync(File.Fd) != 0)
            throw EInOutError(FileName, ErrnoText(Error) + "; the file's old content could not be put back");
        throw EInOutError(FileName, ErrnoText(Error));
    };
    if (const int Error = PutBytesAt(File.Fd, Bytes, 0); Error != 0)
        Restore(Error);
    if (NewSize < OldSize && ftruncate(File.Fd, NewSize) != 0)
        Restore(errno);
    if (SaveFlushes && fsync(File.Fd) != 0)
        Restore(errno);
    const int Fd = File.Fd;
    File.Fd = -1;
    // Some file systems report a failed write only when the file is closed; the descriptor is gone
    // then, and the content it left is what the disk holds.
    if (close(Fd) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
}

// The file's name as the temporary name's stem, cut where "." + stem + ".XXXXXX" would be longer than a
// name the folder takes (a legal name of 248 bytes or more would otherwise make the save fail); the cut
// falls between characters.
std::string TempStem(const std::string& Folder, const std::string& Base)
{
    const long Limit = pathconf(Folder.c_str(), _PC_NAME_MAX);
    const std::size_t NameMax = Limit > 0 ? static_cast<std::size_t>(Limit) : 255;
    const std::size_t Room = NameMax > 8 ? NameMax - 8 : 0;
    if (Base.size() <= Room)
        return Base;
    std::size_t Cut = Room;
    // UTF-8 continuation bytes are 10xxxxxx.
    while (Cut > 0 && (static_cast<unsigned char>(Base[Cut]) & 0xC0) == 0x80)
        --Cut;
    return Base.substr(0, Cut);
}

} // namespace

void WriteAllBytes(int Fd, const std::string& FileName, const std::string& Bytes)
{
    std::size_t Done = 0;
    while (Done < Bytes.size())
    {
        const ssize_t Count = write(Fd, Bytes.data() + Done, Bytes.size() - Done);
        if (Count < 0)
        {
            if (errno == EINTR)
                continue;
            throw EInOutError(FileName, ErrnoText(errno));
        }
        if (Count == 0)
            throw EInOutError(FileName, "short write: " + std::to_string(Done) + " of " +
                                            std::to_string(Bytes.size()) + " bytes written");
        Done += static_cast<std::size_t>(Count);
    }
}

void SetSaveFlushes(bool On)
{
    SaveFlushes = On;
}

void WriteTextBytes(const std::string& FileName, const std::string& Bytes)
{
    const std::string Target = SaveTarget(FileName);
    const std::size_t Slash = Target.rfind('/');
    const std::string Folder = Slash == std::string::npos ? std::string(".") : Target.substr(0, Slash + 1);
    const std::string Base = Slash == std::string::npos ? Target : Target.substr(Slash + 1);

    mode_t Mode = NewFileMode();
    bool ExistingFile = false;
    struct stat Existing;
    if (stat(Target.c_str(), &Existing) == 0)
    {
        // Renaming would replace a file that writing in place could not change; refuse it as that would.
        if (access(Target.c_str(), W_OK) != 0)
            throw EInOutError(FileName, ErrnoText(errno));
        // A device or a pipe is written to, never replaced by a file.
        if (!S_ISREG(Existing.st_mode))
        {
            WriteToDevice(FileName, Target, Bytes);
            return;
        }
        Mode = Existing.st_mode & 07777;
        ExistingFile = true;
    }

    TTempFile Temp;
    std::string Template =
        (Slash == std::string::npos ? std::string() : Folder) + "." + TempStem(Folder, Base) + ".XXXXXX";
    Temp.File.Fd = mkostemp(Template.data(), O_CLOEXEC);
    if (Temp.File.Fd < 0)
    {
        const int TempError = errno;
        if (MayWriteInPlace(TempError, ExistingFile))
        {
            WriteInPlace(FileName, Target, Bytes);
            return;
        }
        throw EFOpenError(FileName, "cannot create a file in its folder: " + ErrnoText(TempError));
    }
    Temp.Name = Template;

    if (fchmod(Temp.File.Fd, Mode) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    WriteAllBytes(Temp.File.Fd, FileName, Bytes);
    if (SaveFlushes && fsync(Temp.File.Fd) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    const int Fd = Temp.File.Fd;
    Temp.File.Fd = -1;
    // Some file systems report a failed write only when the file is closed.
    if (close(Fd) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    if (rename(Temp.Name.c_str(), Target.c_str()) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    Temp.Keep = true;

    // The rename itself reaches the disk with the folder; the file is saved either way.
    if (!SaveFlushes)
        return;
    TFileHandle FolderFile(open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (FolderFile.Fd >= 0)
        fsync(FolderFile.Fd);
}
