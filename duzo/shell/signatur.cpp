/*
 * Splits a text file into lines, takes the last as the signature and compares it with one computed
 * anew from the lines before it.
 */
#include "duzo/shell/signatur.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "common/ansitext.h"
#include "common/md5.h"

namespace duzo::shell {

std::string SignaturZeile(const std::string& text) {
    return "X=" + common::MD5VonText(text);
}

TSignatur SignaturPruefen(const std::string& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) throw std::runtime_error("nicht lesbar: " + datei);
    std::vector<std::string> zeilen;
    for (std::string z; std::getline(ein, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.push_back(common::AnsiZuUtf8(z));
    }
    // The loop ends on a read error as well as at the file's end; only this tells them apart.
    if (ein.bad()) throw std::runtime_error("nicht lesbar: " + datei);
    if (zeilen.empty() || !zeilen.back().starts_with("X=")) return TSignatur::Keine;
    const std::string signatur = zeilen.back();
    zeilen.pop_back();
    std::string text;
    // Line ends are made uniform, so a file with bare LF gives the same hash.
    for (const std::string& z : zeilen) text += z + "\r\n";
    return SignaturZeile(text) == signatur ? TSignatur::Ok : TSignatur::Falsch;
}

}  // namespace duzo::shell
