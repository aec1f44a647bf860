#pragma once
// Synthetic PCG files for tests, benchmarks and fuzz targets: "PCG1", a product byte, the head's
// other fields (27 zero bytes unless chosen) and chunks of chosen kinds, sizes and places, filled
// with reproducible bytes. Each chunk is its four-letter
// identifier, its size (four bytes, highest first, counting what follows them, or the data
// alone as another writer does), 12 more bytes before the data for banks, kits and patterns,
// then the data. With `containers`, every run of chunks of one kind stands in a container: a
// head of its own identifier, its size (counting what follows the size to the container's end)
// and the number of chunks it holds, four bytes each (without `containerCounts`, no number: the
// chunks follow the size). A chunk of another identifier is another
// writer's: its identifier, its size (its data alone) and its data, never in a container.
#include <algorithm>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "support/random_bytes.h"

namespace qorvane {

struct PcgChunkSpec {
    std::string id;      // "PBK1", "CBK1", "DBK1", "ABK1", "GLB1"
    long dataLength = 0;
    long gapBefore = 0;  // filler bytes between the chunk before and this identifier
    Bytes text{};        // written over the start of the data
};

struct PcgFileBuilder {
    int product = 99;
    std::vector<PcgChunkSpec> chunks;
    unsigned seed = 1;
    bool sizesCountDataOnly = false;
    bool containers = false;
    bool containerCounts = true;
    // The file head's bytes after the product.
    Bytes headFields = Bytes(27, '\0');

    // A head of 16 bytes with fields of a writer's own after the product (a kind, a version):
    // the first chunk stands at byte 17.
    PcgFileBuilder& ShortHead() {
        headFields = MakeBytes({1, 0, 1, 0, 0, 1, 0, 2, 0, 0, 1});
        return *this;
    }

    // Whole banks, kit chunks of `kits` kits, pattern chunks, a global chunk: the usual order.
    PcgFileBuilder& Programs(int banks) {
        for (int i = 0; i < banks; ++i) chunks.push_back({"PBK1", 128L * ProgramSize(), 0});
        return *this;
    }
    PcgFileBuilder& Combinations(int banks) {
        for (int i = 0; i < banks; ++i) chunks.push_back({"CBK1", 128L * CombinationSize(), 0});
        return *this;
    }
    PcgFileBuilder& Kits(long kits) {
        chunks.push_back({"DBK1", kits * 4112, 0});
        return *this;
    }
    PcgFileBuilder& Patterns(long patterns) {
        chunks.push_back({"ABK1", patterns * 320, 0});
        return *this;
    }
    PcgFileBuilder& Global(long length = 850) {
        chunks.push_back({"GLB1", length, 0});
        return *this;
    }
    // Another writer's chunk of `dataLength` bytes that begin with `text`.
    PcgFileBuilder& Foreign(const Bytes& text, long dataLength) {
        chunks.push_back({"XTRA", dataLength, 0, text});
        return *this;
    }
    PcgFileBuilder& Tail(long bytes) {
        tail = bytes;
        return *this;
    }

    PcgFileBuilder& InContainers() {
        containers = true;
        return *this;
    }

    long ProgramSize() const { return product == 80 ? 540 : 444; }

    static bool Ours(const std::string& id) {
        return id == "PBK1" || id == "CBK1" || id == "DBK1" || id == "ABK1" || id == "GLB1";
    }
    // The container identifier of a chunk kind.
    static std::string ContainerOf(const std::string& id) {
        return id == "PBK1" ? "PRGC" : id == "CBK1" ? "CMBC" : id == "DBK1" ? "DKTC"
             : id == "ABK1" ? "ARPC" : "GLBC";
    }
    static void PutFour(Bytes& file, unsigned long value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            file += static_cast<char>((value >> shift) & 0xFF);
    }
    long CombinationSize() const { return product == 80 ? 448 : 352; }

    // The file; `dataAt` receives the 1-based data position of every chunk in order.
    Bytes Build(std::vector<long>* dataAt = nullptr) const {
        Bytes file = "PCG1";
        file += static_cast<char>(product);
        file += headFields;
        unsigned s = seed;
        for (size_t i = 0; i < chunks.size(); ++i) {
            const PcgChunkSpec& c = chunks[i];
            const bool ours = Ours(c.id), head = ours && c.id != "GLB1";
            if (containers && ours && (i == 0 || chunks[i - 1].id != c.id)) {
                unsigned long size = containerCounts ? 4 : 0, count = 0;
                for (size_t j = i; j < chunks.size() && chunks[j].id == c.id; ++j, ++count)
                    size += static_cast<unsigned long>(chunks[j].gapBefore + 8 +
                                                       (c.id == "GLB1" ? 0 : 12) +
                                                       chunks[j].dataLength);
                file += ContainerOf(c.id);
                PutFour(file, size);
                if (containerCounts) PutFour(file, count);
            }
            file += Bytes(static_cast<size_t>(c.gapBefore), '\0');
            file += c.id;
            PutFour(file, static_cast<unsigned long>(
                              c.dataLength + (!head || sizesCountDataOnly ? 0 : 12)));
            if (head) file += Bytes(12, '\0');
            if (dataAt) dataAt->push_back(static_cast<long>(file.size()) + 1);
            // Names and data that never spell an identifier: lower-case filler.
            Bytes data = RandomBytes(static_cast<size_t>(c.dataLength), s++);
            for (char& ch : data) ch = static_cast<char>('a' + (static_cast<unsigned char>(ch) % 26));
            data.replace(0, std::min(c.text.size(), data.size()), c.text, 0, data.size());
            file += data;
        }
        file += Bytes(static_cast<size_t>(tail), '\0');
        return file;
    }

    long tail = 0;
};

}  // namespace qorvane
