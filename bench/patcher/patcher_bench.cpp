// Unpacking, checksums and patching side by side with the reference libraries:
// -lh5- against liblhasa, CRC-32 against zlib, and a block patch over a 50 MB file.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>

#include "patcher/acrc32.h"
#include "patcher/adiff.h"
#include "patcher/doupdate.h"
#include "patcher/lh5unit.h"
#include "tests/patcher/paketbau.h"
#include "tests/patcher/recorder.h"

using namespace patcher;

namespace {

// Text and structured binary of a few megabytes, as update payloads look.
const Bytes& Eingabe() {
    // The static lambda runs on the first call and its bytes are then shared by reference. The
    // benchmarks that use them fetch them before their loops, so building the input is not timed.
    static const Bytes daten = [] {
        // The seed is fixed and the generator's sequence is laid down by the standard, so each run
        // measures the same bytes.
        std::mt19937 zufall(3);
        static const char* woerter[] = {"Schieber ", "Trumpf ", "Stich ", "Weis\r\n",
                                        "Bock ",     "Under ",  "Nell "};
        Bytes b;
        // The size is tested before each addition, so the input ends at 4 MiB (4194304 bytes) or
        // at most 63 bytes beyond, when a 64-byte run starts one byte short of it.
        while (b.size() < (4u << 20)) {
            // One draw in four adds a run of 64 bytes, the others a word of 5 to 9 bytes, so about
            // three quarters of the bytes come from the runs.
            if (zufall() % 4 == 0) {
                for (int i = 0; i < 64; ++i)
                    b.push_back(static_cast<unsigned char>(zufall() % 7 == 0 ? zufall() : i));
            } else {
                const std::string w = woerter[zufall() % 7];
                b.insert(b.end(), w.begin(), w.end());
            }
        }
        return b;
    }();
    return daten;
}

const Bytes& Strom() {
    static const Bytes strom = [] {
        TempOrdner t;
        return Lh5MitLha(Eingabe(), t.pfad);
    }();
    return strom;
}

void BM_Lh5Entpacken(benchmark::State& state) {
    const Bytes& strom = Strom();
    // One buffer of the known unpacked size serves all passes, so the loop times decoding and no
    // allocation of the output.
    Bytes aus(Eingabe().size());
    for (auto _ : state) {
        // A new source for each pass makes the decoder start at the first byte of the stream
        // again.
        Lh5SpeicherQuelle q(strom.data(), strom.size());
        Lh5Entpacken(q, aus.data(), aus.size());
        benchmark::DoNotOptimize(aus.data());
    }
    // Compared after the loop, outside the timing; it sees the output of the last pass.
    if (aus != Eingabe()) state.SkipWithError("wrong output");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * aus.size()));
}
BENCHMARK(BM_Lh5Entpacken)->Unit(benchmark::kMillisecond);

void BM_LiblhasaEntpacken(benchmark::State& state) {
    const Bytes& strom = Strom();
    Bytes aus;
    for (auto _ : state) {
        aus = LhasaEntpacken(strom, Eingabe().size());
        benchmark::DoNotOptimize(aus.data());
    }
    if (aus != Eingabe()) state.SkipWithError("wrong output");
    // The rate counts unpacked bytes, as in BM_Lh5Entpacken, so the two results can be compared
    // directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Eingabe().size()));
}
BENCHMARK(BM_LiblhasaEntpacken)->Unit(benchmark::kMillisecond);

void BM_Crc32(benchmark::State& state) {
    const Bytes& b = Eingabe();
    std::uint32_t crc = 0;
    // The assignment keeps the last value for the comparison with zlib below.
    for (auto _ : state) benchmark::DoNotOptimize(crc = CRC32(b.data(), b.size()));
    if (crc != static_cast<std::uint32_t>(::crc32(0, b.data(), static_cast<uInt>(b.size()))))
        state.SkipWithError("wrong CRC");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_Crc32);

void BM_ZlibCrc32(benchmark::State& state) {
    const Bytes& b = Eingabe();
    uLong crc = 0;
    for (auto _ : state) benchmark::DoNotOptimize(crc = ::crc32(0, b.data(), static_cast<uInt>(b.size())));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_ZlibCrc32);

// A 50 MB file whose new version moves 1 MiB windows around and inserts a few bytes
// into each: copy blocks of many commands, as real patches carry.
void BM_BlockPatch50MB(benchmark::State& state) {
    TempOrdner t;
    // 50 windows of 1048576 bytes fill the file exactly, so the window iterators below never pass
    // the end of alt.
    constexpr std::size_t GROESSE = 50u << 20, FENSTER = 1u << 20;
    std::mt19937 zufall(5);
    Bytes alt(GROESSE);
    for (auto& b : alt) b = static_cast<unsigned char>(zufall());
    DateiSchreiben(t.pfad / "alt", alt);
    PatchBauer patch;
    std::size_t neuGroesse = 0;
    for (std::size_t start = 0; start < GROESSE; start += FENSTER) {
        const Bytes fenster(alt.begin() + static_cast<long>(start),
                            alt.begin() + static_cast<long>(start + FENSTER));
        std::vector<Kopierbefehl> befehle;
        Bytes pool, neu;
        // Copies of 32 KiB in reverse order, each behind one literal byte.
        for (std::uint32_t k = 0; k < FENSTER / 32768; ++k) {
            // 32 copies cover a window from its end: k = 0 gives 1048576 - 32768 = 1015808, k = 31
            // gives 0.
            const std::uint32_t von = static_cast<std::uint32_t>(FENSTER - (k + 1) * 32768);
            pool.push_back(static_cast<unsigned char>(k));
            neu.push_back(static_cast<unsigned char>(k));
            // Both positions count from 1. The target is taken after the literal byte was added
            // and before the copied block is: k = 0 gives {32768, 1015809, 2}, k = 1 gives {32768,
            // 983041, 32771}.
            befehle.push_back({32768, von + 1, static_cast<std::uint32_t>(neu.size() + 1)});
            neu.insert(neu.end(), fenster.begin() + von, fenster.begin() + von + 32768);
        }
        patch.Kopie(fenster, pool, befehle, neu);
        // Each window grows by its 32 literal bytes to 1048608, so the new file has 52430400
        // bytes.
        neuGroesse += neu.size();
    }
    patch.Ende();
    for (auto _ : state) {
        // Each pass opens both files anew: the old one is read from its start, and "wb" empties
        // the new one. Opening, closing and flushing are part of the measured time.
        std::FILE* a = std::fopen((t.pfad / "alt").c_str(), "rb");
        std::FILE* n = std::fopen((t.pfad / "neu").c_str(), "wb");
        ApplyDiff(patch.b.data(), patch.b.size(), a, n, [](std::int64_t, std::int64_t) {});
        std::fclose(a);
        std::fclose(n);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * GROESSE));
    state.counters["new MB"] = static_cast<double>(neuGroesse) / 1e6;
}
BENCHMARK(BM_BlockPatch50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// A whole package of 200 files of 8 KiB: 150 replaced, 50 added, once plain and once
// all-or-nothing. Applying it again replaces the same files, so every run does the same work.
void BM_Paket200Dateien(benchmark::State& state) {
    TempOrdner ziel, pakete;
    std::mt19937 zufall(7);
    std::vector<Eintrag> eintraege;
    for (int k = 0; k < 200; ++k) {
        Bytes inhalt(8192);
        for (auto& b : inhalt) b = static_cast<unsigned char>('a' + zufall() % 26);
        const std::string name = "datei" + std::to_string(k) + ".txt";
        // Only the first 150 names exist in the target before the first pass.
        if (k < 150) DateiSchreiben(ziel.pfad / name, BytesVon("alte Fassung"));
        eintraege.push_back(HinzuEintrag(name, inhalt, k < 150 ? 4 : 2));
    }
    PaketOptionen o;
    // The benchmark argument selects the mode: 0 is the plain run, 1 the all-or-nothing run.
    o.allesOderNichts = state.range(0) != 0;
    const std::string paket = (pakete.pfad / "kv1.upd").string();
    DateiSchreiben(paket, PaketBytes(Nutzlast(eintraege), o));
    AnzeigeRecorder anzeige;
    SystemRecorder system;
    TPatcher patcher(anzeige, system, pakete.Str());
    patcher.UpdateTargetDir = ziel.Str();
    for (auto _ : state) {
        patcher.ApplyUpdFile(paket);
        // Emptied after each pass, so the log does not pile up over the iterations.
        anzeige.logs.clear();
    }
    if (patcher.UpdateFailed) state.SkipWithError("update failed");
}
BENCHMARK(BM_Paket200Dateien)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
