#pragma once
// Builds what the installer reads, in the tests themselves: -lh5- streams, block patches,
// entries and whole packages.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "patcher/acrc32.h"

using namespace patcher;

using Bytes = std::vector<unsigned char>;

Bytes BytesVon(const std::string& text);
void Le32(Bytes& b, std::uint32_t v);
void Le16(Bytes& b, std::uint16_t v);
void Anhaengen(Bytes& b, const Bytes& mehr);

// A valid -lh5- stream that holds the bytes as literals of a flat 8-bit code. With
// `literalBits` 9 the code does not fill the code space: a stream with a bad table.
Bytes Lh5Flach(const Bytes& daten, int literalBits = 8);

// The -lh5- stream that the `lha` archiver writes for the bytes (its archive header
// stripped); empty when lha chose to store them with another method.
Bytes Lh5MitLha(const Bytes& daten, const std::filesystem::path& arbeitsordner);

// Reference decoder (liblhasa).
Bytes LhasaEntpacken(const Bytes& strom, std::size_t groesse);

// Block patch pieces.
struct Kopierbefehl {
    std::uint16_t anzahl;
    std::uint32_t alt;
    std::uint32_t ziel;
};
struct PatchBauer {
    Bytes b;
    PatchBauer& Literal(std::uint32_t altAnzahl, const Bytes& literal, std::uint32_t crc);
    PatchBauer& Literal(std::uint32_t altAnzahl, const Bytes& literal) {
        return Literal(altAnzahl, literal, CRC32(literal.data(), literal.size()));
    }
    PatchBauer& Kopie(const Bytes& altFenster, const Bytes& pool, const std::vector<Kopierbefehl>& befehle,
                      const Bytes& neuerInhalt);
    PatchBauer& Ende(std::uint32_t altAnzahl = 0);
};

TFileSignature SignaturVon(const Bytes& inhalt);
constexpr std::uint32_t TESTDATUM =
    (std::uint32_t(2019 - 1980) << 9 | 7u << 5 | 14u) << 16 | (13u << 11 | 37u << 5 | 21u);

struct Eintrag {
    std::string name;  // Windows-1252, with "\" as separator
    std::uint8_t art;
    TFileSignature alt;
    TFileSignature neu;
    Bytes daten;  // everything behind the head
    std::uint32_t datum = TESTDATUM;
};
Bytes EintragBytes(const Eintrag& e);
Eintrag PatchEintrag(const std::string& name, const Bytes& alt, const Bytes& neu, const Bytes& patch);
Eintrag HinzuEintrag(const std::string& name, const Bytes& inhalt, std::uint8_t art = 2);
Eintrag LoeschEintrag(const std::string& name);

struct PaketOptionen {
    bool allesOderNichts = false;
    std::string id = "Update-32  1.03";
    std::string altVersion = "1.0";
    std::string neuVersion = "1.1";
};
// Whole package; `strom` is the compressed payload (default: Lh5Flach of the payload).
Bytes PaketBytes(const Bytes& nutzlast, const PaketOptionen& o = {}, const Bytes* strom = nullptr);
Bytes Nutzlast(const std::vector<Eintrag>& eintraege);

void DateiSchreiben(const std::filesystem::path& p, const Bytes& inhalt);
Bytes DateiLesen(const std::filesystem::path& p);

// A fresh folder below the system's temporary folder, removed with the object.
struct TempOrdner {
    std::filesystem::path pfad;
    TempOrdner();
    ~TempOrdner();
    std::string Str() const { return pfad.string() + "/"; }
};
