// Letter case of text by a culture's rules, backed by ICU on the desktop (icu_text_case.cpp) and by
// the browser's toLocaleUpperCase in the page (intl_text_case.cpp).
//
// Text is UTF-8 and is mapped by Unicode's full case mapping, so letters outside ASCII
// change too and a letter may become several: "étoiles" reads "ÉTOILES" and "straße"
// reads "STRASSE". A culture changes the few mappings that differ by language: "i" reads
// "İ" in "tr-TR". Cultures are named as in culture_format.h: a BCP-47 tag, empty for the
// device's culture.
//
// An ill-formed UTF-8 sequence becomes U+FFFD. An unknown culture logs one error line and
// the text is mapped by the rules shared by all languages.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text in upper case by the culture's rules.
std::string toUpperCase(std::string_view text, std::string_view culture = "");

}  // namespace engine
