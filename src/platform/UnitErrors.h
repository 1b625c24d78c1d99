// The errors Varnel raises: one base and the kinds a computation or a file operation can end with.
// Each carries a message ready to show in the general error box.
#pragma once

#include <stdexcept>
#include <string>

class EVarnelError : public std::runtime_error
{
  public:
    explicit EVarnelError(const std::string& Message) : std::runtime_error(Message) {}
};

// A text that is not a number of the required kind.
class EConvertError : public EVarnelError
{
  public:
    using EVarnelError::EVarnelError;
};

// A zero divisor met in a computation.
class EZeroDivide : public EVarnelError
{
  public:
    EZeroDivide() : EVarnelError("Floating point division by zero") {}
    // With the input that caused it, e.g. "the rocker L3 has no length".
    explicit EZeroDivide(const std::string& Cause) : EVarnelError("Floating point division by zero: " + Cause)
    {
    }
};

// 0/0 and other operations without a defined result.
class EInvalidOp : public EVarnelError
{
  public:
    EInvalidOp() : EVarnelError("Invalid floating point operation") {}
    explicit EInvalidOp(const std::string& Cause) : EVarnelError("Invalid floating point operation: " + Cause)
    {
    }
};

// A file that cannot be opened.
class EFOpenError : public EVarnelError
{
  public:
    EFOpenError(const std::string& FileName, const std::string& Reason)
        : EVarnelError("Cannot open file \"" + FileName + "\": " + Reason), FFileName(FileName),
          FReason(Reason)
    {
    }
    std::string FFileName;
    std::string FReason;
};

// A file that was opened but could not be read, decoded or written.
class EInOutError : public EVarnelError
{
  public:
    EInOutError(const std::string& FileName, const std::string& Reason)
        : EVarnelError("Input/output error on file \"" + FileName + "\": " + Reason), FFileName(FileName),
          FReason(Reason)
    {
    }
    std::string FFileName;
    std::string FReason;
};
