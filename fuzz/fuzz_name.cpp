// check_font_name against the regular-expression model of the name rule,
// and the host tools' reason for a refusal against both.
// The name sits in a buffer of exactly its own size, so the sanitiser stops
// any read past its terminating zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "name/check_font_name.h"
#include "name/name_refusal.h"
#include "test_support/name_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const size_t length = strnlen(reinterpret_cast<const char *>(data), size);
    std::unique_ptr<char[]> name(new char[length + 1]);
    std::memcpy(name.get(), data, length);
    name[length] = 0;

    const int16_t answer = check_font_name(name.get());
    if (answer != 0 && answer != -1)
        std::abort();
    if ((answer == -1) != oracle::name_is_accepted(std::string_view(name.get(), length)))
        std::abort();
    if ((answer == 0) != name_refusal(std::string(name.get(), length)).has_value())
        std::abort();
    if (std::memcmp(name.get(), data, length) != 0 || name[length] != 0)
        std::abort(); // the validator only reads
    return 0;
}
