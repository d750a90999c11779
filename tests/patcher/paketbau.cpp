/*
 * Builds packages from the inside out. PatchBauer collects block patch records, EintragBytes puts
 * a 285-byte head before an entry's data, Nutzlast joins the entries, and PaketBytes packs the
 * payload and sets head and checksum before it. Le16 and Le32 write the low byte first, whereas
 * the -lh5- bits go through BitSchreiber with the high bit first. Compressed streams come from
 * Lh5Flach, or from the lha program through Lh5MitLha; LhasaEntpacken decodes them with liblhasa
 * for comparison.
 */
#include "tests/patcher/paketbau.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include <lhasa.h>

using namespace patcher;

namespace fs = std::filesystem;

Bytes BytesVon(const std::string& text) {
    return Bytes(text.begin(), text.end());
}
void Le32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Le16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void Anhaengen(Bytes& b, const Bytes& mehr) {
    b.insert(b.end(), mehr.begin(), mehr.end());
}

namespace {
// Between calls at most 7 bits wait in puffer; the eighth moves them to aus. Fertig fills the last
// byte with zero bits, so 43 bits become 6 bytes.
struct BitSchreiber {
    Bytes aus;
    std::uint32_t puffer = 0;
    int anzahl = 0;
    void Schreiben(std::uint32_t wert, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            puffer = puffer << 1 | ((wert >> i) & 1);
            if (++anzahl == 8) {
                aus.push_back(static_cast<unsigned char>(puffer));
                puffer = 0;
                anzahl = 0;
            }
        }
    }
    Bytes Fertig() {
        if (anzahl) Schreiben(0, 8 - anzahl);
        return aus;
    }
};
}  // namespace

Bytes Lh5Flach(const Bytes& daten, int literalBits) {
    BitSchreiber w;
    std::size_t pos = 0;
    while (pos < daten.size()) {
        const std::size_t block = std::min<std::size_t>(daten.size() - pos, 65535);
        w.Schreiben(static_cast<std::uint32_t>(block), 16);
        // Code-length table: one symbol (length literalBits + 2) that costs no bits.
        w.Schreiben(0, 5);
        // Code lengths are stored raised by 2, because the symbols 0 to 2 stand for runs of zero
        // lengths: 8 is written as 10.
        w.Schreiben(static_cast<std::uint32_t>(literalBits + 2), 5);
        w.Schreiben(256, 9);  // 256 literal lengths follow, each of zero bits
        w.Schreiben(0, 4);    // position table: the one symbol 0
        w.Schreiben(0, 4);
        // With 256 codes of 8 bits each, the code of a byte is its own value, so the byte can be
        // written as it is.
        for (std::size_t i = 0; i < block; ++i) w.Schreiben(daten[pos + i], literalBits);
        pos += block;
    }
    return w.Fertig();
}

Bytes Lh5MitLha(const Bytes& daten, const fs::path& ordner) {
    fs::create_directories(ordner);
    DateiSchreiben(ordner / "eingabe.bin", daten);
    // An archive left from an earlier call in the same folder must not be extended or read again.
    fs::remove(ordner / "a.lzh");
    const std::string befehl = "cd '" + ordner.string() + "' && lha ao5q2 a.lzh eingabe.bin >/dev/null 2>&1";
    if (std::system(befehl.c_str()) != 0) throw std::runtime_error("lha failed");
    const Bytes archiv = DateiLesen(ordner / "a.lzh");
    // Level-2 header: total header size, method, compressed size.
    if (archiv.size() < 22 || std::string(archiv.begin() + 2, archiv.begin() + 7) != "-lh5-") return {};
    const std::size_t kopf = archiv[0] | archiv[1] << 8;
    // The top byte is widened before the shift: as an int, a value from 0x80 on would reach the
    // sign bit and turn into a huge size.
    const std::size_t laenge = archiv[7] | archiv[8] << 8 | archiv[9] << 16 | std::size_t(archiv[10]) << 24;
    return Bytes(archiv.begin() + static_cast<long>(kopf), archiv.begin() + static_cast<long>(kopf + laenge));
}

namespace {
struct LhasaLeser {
    const Bytes* strom;
    std::size_t pos = 0;
};
size_t LhasaLesen(void* buf, size_t len, void* daten) {
    auto* l = static_cast<LhasaLeser*>(daten);
    const std::size_t n = std::min(len, l->strom->size() - l->pos);
    std::copy_n(l->strom->data() + l->pos, n, static_cast<unsigned char*>(buf));
    l->pos += n;
    return n;
}
}  // namespace

Bytes LhasaEntpacken(const Bytes& strom, std::size_t groesse) {
    char name[] = "-lh5-";
    LhasaLeser leser{&strom};
    LHADecoder* d = lha_decoder_new(lha_decoder_for_name(name), LhasaLesen, &leser, groesse);
    Bytes aus(groesse);
    std::size_t pos = 0;
    while (pos < groesse) {
        const std::size_t n = lha_decoder_read(d, aus.data() + pos, groesse - pos);
        // Zero means that the decoder can deliver no more; the result is then cut to what came, so
        // a short decode shows up as a wrong length.
        if (n == 0) break;
        pos += n;
    }
    lha_decoder_free(d);
    aus.resize(pos);
    return aus;
}

PatchBauer& PatchBauer::Literal(std::uint32_t altAnzahl, const Bytes& literal, std::uint32_t crc) {
    Le32(b, altAnzahl);
    b.push_back(0);
    Le32(b, static_cast<std::uint32_t>(literal.size()));
    Le32(b, crc);
    Anhaengen(b, literal);
    return *this;
}

PatchBauer& PatchBauer::Kopie(const Bytes& altFenster, const Bytes& pool,
                              const std::vector<Kopierbefehl>& befehle, const Bytes& neuerInhalt) {
    Le32(b, static_cast<std::uint32_t>(altFenster.size()));
    b.push_back(1);
    Le32(b, CRC32(neuerInhalt.data(), neuerInhalt.size()));
    Le32(b, CRC32(altFenster.data(), altFenster.size()));
    Le32(b, static_cast<std::uint32_t>(pool.size()));
    // The size in bytes, not the count: a command takes 2 + 4 + 4 = 10 bytes, so three give 30.
    Le32(b, static_cast<std::uint32_t>(befehle.size() * 10));
    Anhaengen(b, pool);
    for (const auto& k : befehle) {
        Le16(b, k.anzahl);
        Le32(b, k.alt);
        Le32(b, k.ziel);
    }
    return *this;
}

PatchBauer& PatchBauer::Ende(std::uint32_t altAnzahl) {
    Le32(b, altAnzahl);
    b.push_back(0);
    Le32(b, 0);
    return *this;
}

TFileSignature SignaturVon(const Bytes& inhalt) {
    return {CRC32(inhalt.data(), inhalt.size()), 0, static_cast<std::uint32_t>(inhalt.size())};
}

namespace {
void SignaturSchreiben(Bytes& b, const TFileSignature& s) {
    Le32(b, s.Crc);
    Le32(b, s.SizeHigh);
    Le32(b, s.SizeLow);
}
void TextFeld(Bytes& b, const std::string& text, std::size_t groesse) {
    // The text may have at most groesse - 1 characters, so that the length byte agrees with the
    // content. "1.0" in a field of 32 gives the byte 3, the three characters and 28 zeros.
    b.push_back(static_cast<unsigned char>(text.size()));
    for (std::size_t i = 1; i < groesse; ++i)
        b.push_back(i <= text.size() ? static_cast<unsigned char>(text[i - 1]) : 0);
}
}  // namespace

Bytes EintragBytes(const Eintrag& e) {
    Bytes b;
    TextFeld(b, e.name, 256);
    SignaturSchreiben(b, e.alt);
    SignaturSchreiben(b, e.neu);
    Le32(b, e.datum);
    b.push_back(e.art);
    Anhaengen(b, e.daten);
    return b;
}

Eintrag PatchEintrag(const std::string& name, const Bytes& alt, const Bytes& neu, const Bytes& patch) {
    Eintrag e{name, 1, SignaturVon(alt), SignaturVon(neu), {}};
    // The size counts the checksum behind the patch too: 20 patch bytes give 24.
    Le32(e.daten, static_cast<std::uint32_t>(patch.size() + 4));
    Anhaengen(e.daten, patch);
    Le32(e.daten, CRC32(patch.data(), patch.size()));
    return e;
}

// The content follows the head with no size of its own; within the entry, its length stands in the
// new signature.
Eintrag HinzuEintrag(const std::string& name, const Bytes& inhalt, std::uint8_t art) {
    return Eintrag{name, art, {}, SignaturVon(inhalt), inhalt};
}

Eintrag LoeschEintrag(const std::string& name) {
    return Eintrag{name, 3, {}, {}, {}};
}

Bytes Nutzlast(const std::vector<Eintrag>& eintraege) {
    Bytes b;
    for (const auto& e : eintraege) Anhaengen(b, EintragBytes(e));
    return b;
}

Bytes PaketBytes(const Bytes& nutzlast, const PaketOptionen& o, const Bytes* strom) {
    Bytes b(o.id.begin(), o.id.end());
    TextFeld(b, o.altVersion, 32);
    TextFeld(b, o.neuVersion, 32);
    b.push_back(o.allesOderNichts ? 1 : 0);
    // The checksum covers the size and the stream, not the head before it. With strom given, the
    // size still comes from nutzlast, so the two can be made to disagree.
    Bytes rest;
    Le32(rest, static_cast<std::uint32_t>(nutzlast.size()));
    Anhaengen(rest, strom ? *strom : Lh5Flach(nutzlast));
    Le32(b, CRC32(rest.data(), rest.size()));
    Anhaengen(b, rest);
    return b;
}

void DateiSchreiben(const fs::path& p, const Bytes& inhalt) {
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(inhalt.data()), static_cast<std::streamsize>(inhalt.size()));
}

Bytes DateiLesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

TempOrdner::TempOrdner() {
    std::random_device rd;
    pfad = fs::temp_directory_path() / ("patcher-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(pfad);
}
TempOrdner::~TempOrdner() {
    // The error_code form reports a failed removal instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    fs::remove_all(pfad, ec);
}
