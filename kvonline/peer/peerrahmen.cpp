/*
 * Builds and reads the frames of a peer link. Writing wraps a command and its text in the common
 * frame and appends the check code. Reading goes from the fixed seven-byte header through the
 * optional long form to the payload length and the check code, and stops with a code at the first
 * step that fails. Nothing is kept between calls: after an incomplete frame the caller comes back
 * with more bytes and reading starts over at the first byte.
 */
#include "kvonline/peer/peerrahmen.h"

#include <algorithm>
#include <charconv>

#include "common/onlinerahmen.h"
#include "common/pruefcode.h"

namespace kvonline::peer {

namespace {

// Digits only, at most nine of them; anything else is no number.
bool Ziffern(std::string_view text, long long& wert) {
    // Nine digits stay below 1000000000, so from_chars cannot overflow and its result needs no
    // check.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::from_chars(text.data(), text.data() + text.size(), wert);
    return true;
}

}  // namespace

std::string PruefCodeAnhaengen(int /*build*/, std::string_view text) {
    // The code is computed over the text before anything is appended, just as the reader computes
    // it over header and payload without the check bytes.
    std::string s(text);
    s += common::PruefCode(text);
    return s;
}

std::string PeerRahmen(int befehl, std::string_view text) {
    return PruefCodeAnhaengen(0, common::OnlineRahmen(befehl, text));
}

bool FrameLesen(int slot, std::string_view puffer, std::size_t& laenge, int& befehl, std::string& fehlerText,
                int& code, std::string& text, std::vector<std::string>& felder) {
    code = FrameGelesen;
    laenge = 0;
    befehl = -1;
    fehlerText.clear();
    text.clear();
    felder.clear();
    try {
        // Command, length and colon take seven bytes; testing this first keeps puffer[6] inside
        // the buffer.
        if (puffer.size() < 7) {
            code = FrameUnvollstaendig;
            return false;
        }
        const auto kopfText = [&](std::size_t n) { return std::string(puffer.substr(0, n)); };
        if (puffer[6] != ':') {
            code = FrameKopfFalsch;
            fehlerText = "Header: " + kopfText(7);
            return false;
        }
        long long nummer = -1, laengeFeld = -1;
        if (!Ziffern(puffer.substr(0, 3), nummer)) nummer = -1;
        std::size_t kopf = 7;
        // Command 58 marks the long form, where the real command and length follow the colon:
        // "058000:20&1500&" carries command 20 with 1500 bytes of payload.
        if (nummer == 58) {
            // The limit counts from the start of the frame, so an "&" far behind in the payload is
            // not taken for the end of the header.
            const std::string_view rest =
                puffer.substr(7, std::min(puffer.size(), common::kLangKopfGrenze) - 7);
            const std::size_t und1 = rest.find('&');
            const std::size_t und2 = und1 == std::string_view::npos ? und1 : rest.find('&', und1 + 1);
            const std::string f1(rest.substr(0, und1));
            const std::string f2(und1 == std::string_view::npos ? std::string_view()
                                                                : rest.substr(und1 + 1, und2 - und1 - 1));
            // Comes before the test for the second "&", so a header with a wrong character is
            // refused at once instead of being waited for.
            if (common::IstKeinZahlenPaar(rest)) {
                code = FrameLangKeineZahl;
                fehlerText = "BefLen: " + f1 + "&" + f2;
                return false;
            }
            long long b = -1, l = -1;
            if (!Ziffern(f1, b)) b = -1;
            if (!Ziffern(f2, l)) l = -1;
            if (und2 == std::string_view::npos) {
                // Digits that never reach their second "&" within the first characters: no header.
                code = puffer.size() >= common::kLangKopfGrenze ? FrameLangKeineZahl : FrameUnvollstaendig;
                fehlerText =
                    (code == FrameLangKeineZahl ? "BefLen: " + f1 + "&" + f2
                                                : "Bef: " + std::to_string(b) + " Len: " + std::to_string(l));
                return false;
            }
            // Refusing an excessive length here keeps the caller from collecting bytes for a frame
            // that would never be accepted.
            if (b < 0 || l < 0 || static_cast<unsigned long long>(l) > common::kRahmenHoechstLaenge) {
                code = FrameLangZahlFehlt;
                fehlerText = "Bef: " + std::to_string(b) + " Len: " + std::to_string(l);
                return false;
            }
            if (puffer.substr(3, 3) != "000") {
                code = FrameLangKopfNichtNull;
                fehlerText = "Bef: " + std::to_string(b) + " Len: " + std::to_string(l) +
                             " Check: " + std::string(puffer.substr(3, 3));
                return false;
            }
            nummer = b;
            laengeFeld = l;
            // und2 counts from the byte after the colon. In "058000:20&1500&" it is 7, so the
            // payload starts at 7 + 7 + 1 = 15.
            kopf = 7 + und2 + 1;
        } else {
            if (!Ziffern(puffer.substr(3, 3), laengeFeld)) {
                code = FrameKurzLaengeFalsch;
                fehlerText = "Len: " + std::string(puffer.substr(3, 3));
                return false;
            }
            // A command that is not a number left nummer at -1; the length was tested first, so a
            // header wrong in both reports the length.
            if (nummer < 0) {
                code = FrameKopfFalsch;
                fehlerText = "Header: " + kopfText(7);
                return false;
            }
        }
        const bool peer = slot >= 0 && slot <= 99;
        const std::size_t gerahmt = kopf + static_cast<std::size_t>(laengeFeld);
        // On a peer link the check bytes must have arrived too: "034002:16" is 9 bytes, and the
        // frame is complete at 25.
        if (puffer.size() < gerahmt + (peer ? kPruefLaenge : 0)) {
            code = FrameUnvollstaendig;
            return false;
        }
        if (peer && common::PruefCode(puffer.substr(0, gerahmt)) != puffer.substr(gerahmt, kPruefLaenge)) {
            code = FramePruefFehler;
            fehlerText = "MD5";
            return false;
        }
        befehl = static_cast<int>(nummer);
        text.assign(puffer.substr(kopf, static_cast<std::size_t>(laengeFeld)));
        felder = common::RahmenFelder(text);
        // Set last, so if splitting the fields throws, laenge is still 0 and the caller removes
        // nothing.
        laenge = gerahmt + (peer ? kPruefLaenge : 0);
        return true;
    } catch (...) {
        code = FrameAusnahme;
        felder.clear();
        return false;
    }
}

bool FrameLesen(int slot, std::string& puffer, int& befehl, std::string& fehlerText, int& code,
                std::string& text, std::vector<std::string>& felder) {
    std::size_t laenge = 0;
    if (!FrameLesen(slot, std::string_view(puffer), laenge, befehl, fehlerText, code, text, felder))
        return false;
    // text and felder are strings of their own by now, so erasing the frame does not touch them;
    // bytes of a following frame move to the front.
    puffer.erase(0, laenge);
    return true;
}

std::string FrameTeil(std::string_view frame, int teil) {
    switch (teil) {
        case 0:
            return std::string(frame.substr(0, 3));
        case 1:
            // substr throws when its start lies behind the end, so the start is limited for frames
            // shorter than three bytes.
            return std::string(frame.substr(std::min<std::size_t>(3, frame.size()), 3));
        case 2:
            return frame.size() > 7 ? std::string(frame.substr(7)) : std::string();
        default:
            return {};
    }
}

std::string TextVerschleiern(std::string_view text) {
    // XOR with one constant: its own inverse, and the length stays.
    std::string aus(text);
    for (char& c : aus) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x1F);
    return aus;
}

std::string TickBytes(std::uint32_t tick) {
    std::string s(4, '\0');
    // Tick 0x01020304 becomes the bytes 04 03 02 01, whatever byte order the machine uses.
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((tick >> (8 * i)) & 0xFF);
    return s;
}

std::uint32_t EchoZeitLesen(std::string_view vier) {
    if (vier.size() != 4) return 2147483647u;
    std::uint32_t t = 0;
    // Starts with the last byte, the most significant one. The cast to unsigned char keeps bytes
    // from 0x80 up from setting the higher bits.
    for (int i = 3; i >= 0; --i) t = (t << 8) | static_cast<unsigned char>(vier[static_cast<std::size_t>(i)]);
    return t;
}

}  // namespace kvonline::peer
