#pragma once
// The converter's error type and the result that carries either a value or
// an error. The core uses no exceptions, so that it builds the same way for
// the host tool and for WebAssembly.
#include <string>
#include <utility>
#include <variant>

namespace glyphset_font {

enum class ErrorKind {
    BadInput,      // a font of a known format that is damaged or does not fit an 8x16 cell
    UnknownFormat, // no font of any format the converter knows (an empty file too)
    NeedsHostTool, // a format whose entry has no reader in the core: the host tool reads it through its libraries
    // The code page asked does not suit the file: a file of several code
    // pages with none asked, or one it lacks.
    CodePageChoice,
    UnknownCodePage, // the tool has no table for the code page, and the format needs one
};

struct FontError {
    ErrorKind kind = ErrorKind::BadInput;
    std::string message; // what is wrong, without the file name

    static FontError bad(std::string text) { return {ErrorKind::BadInput, std::move(text)}; }
};

template <class T> class Result {
public:
    // Implicit, so that a function returns its value or its error as it is.
    // cppcheck-suppress noExplicitConstructor
    Result(T value) : state_(std::move(value)) {}
    // cppcheck-suppress noExplicitConstructor
    Result(FontError error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    T &value() { return std::get<T>(state_); }
    const T &value() const { return std::get<T>(state_); }
    const FontError &error() const { return std::get<FontError>(state_); }

private:
    std::variant<T, FontError> state_;
};

} // namespace glyphset_font
