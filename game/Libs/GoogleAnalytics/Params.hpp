#pragma once
// Hit parameters of the analytics client and their form encoding.
//
// A hit's parameters are a JSON object from Measurement Protocol parameter name ("t", "ec",
// "cd", ...) to value. A value is text, a number or true; null (absent) and false mean "not
// sent", and so does a value whose encoding is empty. Arrays and objects have no text form
// and are not sent either.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace analytics {

using Params = nlohmann::json;

// The text form of a value: text as it stands; a number with up to 14 significant digits and
// no trailing zeros (250 -> "250", 0.5 -> "0.5", 1e15 -> "1e+15"); true -> "true". Empty for
// null, false, arrays and objects.
std::string valueText(const nlohmann::json& value);

// Percent-encoding: every byte other than an ASCII letter, digit or underscore becomes "%"
// and two lower-case hexadecimal digits ("a b" -> "a%20b", "UA-1" -> "UA%2d1").
std::string escape(std::string_view text);

// "name=escaped&" for every parameter whose escaped value is not empty, in the object's key
// order (the endpoint does not depend on order); names are written as they are. Empty for
// null or a non-object.
std::string paramsToString(const Params& params);

// Copies every member of `extra` (an object; anything else adds nothing) over `target`,
// replacing members of the same name. `target` becomes an object when it is null.
void mergeInto(Params& target, const Params& extra);

// True when `params` has `name` with a value that is sent: not null and not false.
bool hasValue(const Params& params, const std::string& name);

}  // namespace analytics
