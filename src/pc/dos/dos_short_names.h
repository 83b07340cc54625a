// How host names look to a DOS program: the 8.3 form. A host name that is a
// valid 8.3 name is shown as it is; any other (too long, several points,
// spaces or characters DOS does not allow, non-ASCII) gets an alias in the
// style DOS programs know from long-name systems: up to six characters of
// the name, "~", a number that makes it unique in its directory, and up to
// three characters of the extension ("PROGRA~1.KRY"). Aliases are resolved
// back to their host names, so every host file can be listed and opened.
// Also the 8.3 wildcard match of the find services. Pure functions on
// strings; no host access.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kry {

// True for a name DOS can show as it is (1 to 8 characters, optionally a
// point and 1 to 3 characters, none of them one DOS refuses), and for "."
// and "..".
bool fits_dos_name(std::string_view name);

// The DOS name of each of a directory's host names, in the same order:
// the name itself when it fits, else its alias. Aliases are numbered in the
// byte order of the host names and never equal another entry's DOS name
// (compared without regard to case).
std::vector<std::string> dos_names_of(const std::vector<std::string>& host_names);

// The eleven-character field form of a name or a pattern, as DOS compares
// them: eight characters of name and three of extension, in capitals,
// padded with spaces; "*" fills the rest of its field with "?".
std::string dos_field_form(std::string_view name);
// Whether a name in field form matches a pattern in field form ("?"
// matches any character, padding included).
bool dos_fields_match(std::string_view pattern_fields, std::string_view name_fields);

// Comparison of names without regard to case (ASCII letters).
bool same_dos_name(std::string_view a, std::string_view b);

}  // namespace kry
