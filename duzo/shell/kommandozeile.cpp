/*
 * Sorts the single start parameter into the fields of TKommandozeile. The first call of
 * VonOnlineGestartet runs the parse, which picks the form by its prefix, cuts out the parts and
 * passes the name through BenutzerSetzen. Until that call the fields hold their defaults, so it
 * must come before anyone reads them.
 */
#include "duzo/shell/kommandozeile.h"

#include <algorithm>

namespace duzo::shell {

bool BenutzerNameZulaessig(std::string_view name) {
    if (name.empty()) return false;
    // Refused anywhere in the name, so "a..b" fails too, while "a.b" passes.
    if (name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of a UTF-8 umlaut are negative and would count as
        // control characters without this cast.
        auto b = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || b < 0x20 || b == 0x7F;
    });
}

namespace {

bool NurZiffern(std::string_view s) {
    // Eighteen digits always fit into 64 bits, so the later std::stoll can't overflow.
    return !s.empty() && s.size() <= 18 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool BeginntMit(std::string_view s, std::string_view kopf) {
    return s.substr(0, kopf.size()) == kopf;
}

}  // namespace

bool TKommandozeile::VonOnlineGestartet() {
    if (!Geparst) Parsen();
    return VonOnline;
}

void TKommandozeile::BenutzerSetzen(std::string name) {
    if (BenutzerNameZulaessig(name)) {
        Benutzer = std::move(name);
    } else if (!name.empty()) {
        // A refused name leaves Benutzer empty and is kept here; an empty name sets neither field.
        AbgelehnterBenutzer = std::move(name);
    }
}

void TKommandozeile::Parsen() {
    // Set before the early returns, so an unknown parameter is not parsed again at every call.
    Geparst = true;
    if (Parameter.size() != 1) return;
    std::string_view p = Parameter[0];
    const std::string_view user = "/USER:";
    if (BeginntMit(p, "/WMC:")) {
        auto u = p.find(user);
        if (u == std::string_view::npos) return;
        // In "/WMC:1234/USER:Anna" u is 9, so four characters from place 5 give "1234".
        std::string_view handle = p.substr(5, u - 5);
        if (!NurZiffern(handle)) return;
        VonOnline = true;
        OnlineFensterHandle = std::stoll(std::string(handle));
        BenutzerSetzen(std::string(p.substr(u + user.size())));
    } else if (BeginntMit(p, "/PORT:")) {
        auto a = p.find("/ADDR:");
        auto u = p.find(user);
        // The order is checked because a "/USER:" before "/ADDR:" would make the unsigned length
        // below wrap round.
        if (a == std::string_view::npos || u == std::string_view::npos || u < a) return;
        std::string_view port = p.substr(6, a - 6);
        if (!NurZiffern(port)) return;
        VonOnline = true;
        OnlinePort = port;
        // In "/PORT:80/ADDR:host/USER:Anna" a is 8 and u is 18: the address starts at 14 and is 18
        // - 8 - 6 = 4 characters long.
        OnlineAdresse = p.substr(a + 6, u - a - 6);
        BenutzerSetzen(std::string(p.substr(u + user.size())));
    } else if (BeginntMit(p, user)) {
        BenutzerSetzen(std::string(p.substr(user.size())));
    } else if (BeginntMit(p, "USER")) {
        BenutzerSetzen(std::string(p.substr(4)));
    }
}

std::string TKommandozeile::ParameterVerbunden() const {
    std::string text;
    for (const auto& p : Parameter) {
        if (!text.empty()) text += ' ';
        text += p;
    }
    return text;
}

}  // namespace duzo::shell
