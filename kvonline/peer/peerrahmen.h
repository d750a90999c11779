#pragma once
// The frame of a peer link: the local link's frame (common/onlinerahmen) followed by 16 check
// bytes over header and payload. The reader takes one frame off the head of a receive buffer and
// tells by its code why it could not.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvonline::peer {

enum TFrameCode : int {
    FrameGelesen = 0,
    FrameKopfFalsch = 1,        // no ":" at the seventh character (or a short header without a command)
    FrameUnvollstaendig = 2,    // wait for more bytes
    FrameAusnahme = 3,          // the reader failed
    FrameLangZahlFehlt = 4,     // long form: command or length missing, negative or above the limit
    FrameKurzLaengeFalsch = 5,  // short form: the length is not a number
    FramePruefFehler = 6,       // the check bytes do not match
    FrameLangKeineZahl = 7,     // long form: another character than digits and "&", or no end in 100
    FrameLangKopfNichtNull = 8  // long form: the header's length field is not "000"
};

inline constexpr std::size_t kPruefLaenge = 16;

// The frame and its check, as it goes on a peer link.
std::string PeerRahmen(int befehl, std::string_view text);
// The text followed by its check code (the receiver's build is not used).
std::string PruefCodeAnhaengen(int build, std::string_view text);

// Takes one frame off the head of `puffer`. A slot 0..99 is a peer link (the frame carries a
// check), anything else the local link. True with code 0 when a frame was taken; otherwise the
// buffer is left as it was (the caller drops a link on every code but 2).
bool FrameLesen(int slot, std::string& puffer, int& befehl, std::string& fehlerText, int& code,
                std::string& text, std::vector<std::string>& felder);
// The same on bytes that stay where they are: true with `laenge` the bytes the frame takes (header,
// payload and check) from the start.
bool FrameLesen(int slot, std::string_view puffer, std::size_t& laenge, int& befehl, std::string& fehlerText,
                int& code, std::string& text, std::vector<std::string>& felder);

// Characters 1..3, 4..6 and from 8 on, for log lines.
std::string FrameTeil(std::string_view frame, int teil);

// A byte mapping that is its own inverse (the same in every client): relayed personal messages.
std::string TextVerschleiern(std::string_view text);

// The ping's tick: four raw bytes, least significant first; read back, anything but four bytes
// gives 2147483647.
std::string TickBytes(std::uint32_t tick);
std::uint32_t EchoZeitLesen(std::string_view vier);

}  // namespace kvonline::peer
