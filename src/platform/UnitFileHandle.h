// A file descriptor that is closed on every path out of a scope.
#pragma once

#include <unistd.h>

// Closes a descriptor on every path; the write path closes explicitly to see the error.
struct TFileHandle
{
    int Fd;
    explicit TFileHandle(int AFd) : Fd(AFd) {}
    ~TFileHandle()
    {
        if (Fd >= 0)
            close(Fd);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
};
