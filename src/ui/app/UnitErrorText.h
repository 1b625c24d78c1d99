// What the general error box says: each kind of error as a Chinese sentence that tells what happened and
// what to do, with the value, the key or the file it concerns.
#pragma once

#include <exception>
#include <string>

// The caption of the general error box.
extern const char* const ErrorCaption;

// The box's text for E: a first line "<what happened>：<detail>。" and a second line saying what to do.
// The detail is read from the error's own (English) message where it has a known form, and left out
// where it has none, so that nothing but Chinese reaches the user; the English message stays the
// error's what() for the command-line programs, which print it.
std::string ErrorBoxText(const std::exception& E);

// The text for an error that is no std::exception at all.
std::string UnknownErrorBoxText();
