/*
 * Outside network games, each line goes into a bounded trace queue and, except for the "*" that
 * forces a write, into a text buffer. The buffer is appended in blocks to a file named after the
 * UTC day of the write, so a line can land in the file of the day after it was logged. One mutex
 * guards both stores and the error flag. The buffer is cleared only after a successful append, and
 * a failure is reported once until a write succeeds.
 */
#include "duzo/schieber/denklog.h"

#include "common/ansitext.h"

namespace duzo::schieber {

std::string DenkLogDateiName(int jahr, int monat, int tag) {
    return "schieber/schieberdenk" + std::to_string(jahr) + "_" + std::to_string(monat) + "_" +
           std::to_string(tag) + ".txt";
}

// The subtraction is made on the date value, so it crosses month and year ends: 5 January 2026
// gives 14 December 2025.
void AlteSchieberDenkDateiLoeschen(TDateiDienst& dateien, common::TDateTime heuteUtc) {
    const common::TDatumTeile d = common::DecodeDateTime(common::NurDatum(heuteUtc) - 22);
    dateien.Loeschen(DenkLogDateiName(d.Jahr, d.Monat, d.Tag));
}

TDenkLog::TDenkLog(TDateiDienst& dateien, TSchieberUmgebung& umgebung) : dateien_(dateien), umg_(umgebung) {}

void TDenkLog::SchieberDenkLog(const std::string& text) {
    if (umg_.Link().IstNetzSpiel()) return;
    const std::lock_guard<std::mutex> lock(sperre_);
    protokoll_.push_back("dz: " + text);
    while (protokoll_.size() > ProtokollGrenze) protokoll_.pop_front();
    if (text != "*") puffer_ += "\r\n" + umg_.LokaleUhrzeit() + " : " + common::Utf8ZuAnsi(text);
    if (text != "*" && puffer_.size() <= SchreibGrenze) return;
    if (Schreiben()) {
        puffer_.clear();
        fehlerGemeldet_ = false;
        return;
    }
    if (!fehlerGemeldet_) umg_.FehlerLoggen("textdazu " + text);
    fehlerGemeldet_ = true;
    // The file stays unwritable: keep the newest lines only, cut at the start of an entry.
    if (puffer_.size() > PufferGrenze) {
        // A buffer of 64100 characters is searched from position 32100 on.
        std::size_t ab = puffer_.find("\r\n", puffer_.size() - SchreibGrenze);
        if (ab == std::string::npos) ab = puffer_.size() - SchreibGrenze;
        puffer_.erase(0, ab);
    }
}

// Runs with sperre_ already held by SchieberDenkLog.
bool TDenkLog::Schreiben() {
    const common::TDatumTeile heute = umg_.UtcJetzt();
    const std::string name = DenkLogDateiName(heute.Jahr, heute.Monat, heute.Tag);
    dateien_.DeinstallMerken(name);
    return dateien_.Anhaengen(name, puffer_ + "\r\n");
}

std::vector<std::string> TDenkLog::ProtokollAbholen() {
    const std::lock_guard<std::mutex> lock(sperre_);
    std::vector<std::string> zeilen(protokoll_.begin(), protokoll_.end());
    protokoll_.clear();
    return zeilen;
}

std::string TDenkLog::Puffer() const {
    const std::lock_guard<std::mutex> lock(sperre_);
    return puffer_;
}

}  // namespace duzo::schieber
