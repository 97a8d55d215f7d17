/*
 * Generates a random UUID and returns its text: 36 characters, which with the terminating zero
 * fill the 37-byte buffer.
 */
#include "sdl/LibUuid.hpp"

#include <uuid/uuid.h>

namespace engine::sdl {

std::string newRandomUuid() {
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

}  // namespace engine::sdl
