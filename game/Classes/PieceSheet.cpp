/*
 * Reads piece-sheet descriptors and answers which frame belongs to a piece number.
 * PieceSheet::load finds the file and caches the outcome, and SheetInfo::fromJson checks the
 * document and builds the table from piece to frame position. The checks are strict because the
 * lookups rely on them: once a SheetInfo exists, each stored position is a valid frame, so only
 * the piece number needs a range test.
 */
#include "Classes/PieceSheet.hpp"

#include <filesystem>
#include <map>

#include "Services/Log.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace {

// Accepts JSON integers only: 12.0 and "12" both count as absent.
std::optional<int> wholeNumber(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

std::optional<SheetFrame> readFrame(const nlohmann::json& record) {
    if (!record.is_object()) return std::nullopt;
    const auto w = wholeNumber(record, "width"), h = wholeNumber(record, "height");
    const auto sx = wholeNumber(record, "sourceX"), sy = wholeNumber(record, "sourceY");
    // Size and source corner are required. The fields below are optional, and a malformed one
    // falls back to its default instead of rejecting the frame.
    if (!w || !h || !sx || !sy || *w <= 0 || *h <= 0 || *sx < 0 || *sy < 0) return std::nullopt;
    SheetFrame f;
    f.width = *w;
    f.height = *h;
    f.sourceX = *sx;
    f.sourceY = *sy;
    f.x = wholeNumber(record, "x").value_or(0);
    f.y = wholeNumber(record, "y").value_or(0);
    f.sourceWidth = wholeNumber(record, "sourceWidth").value_or(768);
    f.sourceHeight = wholeNumber(record, "sourceHeight").value_or(512);
    return f;
}

}  // namespace

std::optional<SheetInfo> SheetInfo::fromJson(const nlohmann::json& document) {
    if (!document.is_object()) return std::nullopt;
    const auto sheet = document.find("sheet");
    const auto index = document.find("frameIndex");
    if (sheet == document.end() || !sheet->is_object() || index == document.end() || !index->is_object())
        return std::nullopt;
    const auto frames = sheet->find("frames");
    if (frames == sheet->end() || !frames->is_array() || frames->empty()) return std::nullopt;

    SheetInfo info;
    for (const auto& record : *frames) {
        auto frame = readFrame(record);
        // One bad frame rejects the whole sheet; skipping it would shift the positions that the
        // frame index refers to.
        if (!frame) return std::nullopt;
        info.m_sheet.frames.push_back(*frame);
    }
    info.m_sheet.sheetContentWidth = wholeNumber(*sheet, "sheetContentWidth").value_or(0);
    info.m_sheet.sheetContentHeight = wholeNumber(*sheet, "sheetContentHeight").value_or(0);

    // Every piece 1..n must name a distinct position 1..n.
    const int n = static_cast<int>(info.m_sheet.frames.size());
    // With exactly n entries and each key from 1 to n found below, there is no room for a stray
    // key.
    if (static_cast<int>(index->size()) != n) return std::nullopt;
    std::vector<bool> taken(static_cast<std::size_t>(n), false);
    for (int piece = 1; piece <= n; ++piece) {
        const auto position = wholeNumber(*index, std::to_string(piece).c_str());
        // Range and duplicate tests make the table a permutation. For three pieces, 1:2, 2:3, 3:1
        // is stored as {2, 3, 1}, while 1:2, 2:2, 3:1 fails at piece 2.
        if (!position || *position < 1 || *position > n || taken[static_cast<std::size_t>(*position - 1)])
            return std::nullopt;
        taken[static_cast<std::size_t>(*position - 1)] = true;
        info.m_positionOfPiece.push_back(*position);
    }
    return info;
}

std::optional<int> SheetInfo::getFrameIndex(const std::string& name) const {
    // Only the canonical decimal text names a piece: "01" or "+1" do not.
    if (name.empty() || name.size() > 9 || name[0] == '0') return std::nullopt;
    // At most nine digits get here, so the largest value, 999999999, fits a 32-bit int.
    int number = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > static_cast<int>(m_positionOfPiece.size())) return std::nullopt;
    return m_positionOfPiece[static_cast<std::size_t>(number - 1)];
}

const SheetFrame* SheetInfo::pieceFrame(int number) const {
    if (number < 1 || number > static_cast<int>(m_positionOfPiece.size())) return nullptr;
    // Both the piece number and the stored position count from 1, hence the two subtractions: with
    // {2, 3, 1}, piece 1 has position 2 and gets frames[1]. The pointer refers into this object
    // and must not outlive it.
    return &m_sheet.frames[static_cast<std::size_t>(m_positionOfPiece[static_cast<std::size_t>(number - 1)] - 1)];
}

namespace PieceSheet {

const SheetInfo* load(int pieceCount) {
    // Keyed by file, so a run that points at another resource tree reads that tree's cut.
    static std::map<std::filesystem::path, std::optional<SheetInfo>> loaded;
    const std::string n = std::to_string(pieceCount);
    const auto file = engine::directories().resolve("Resource/Images/Pieces/" + n + "/" + n + "_sheet.json");
    // Failures are cached too, as an empty optional, so a bad file is read and logged once and a
    // later repair of it goes unnoticed during the run.
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        const auto document = engine::storage::readJson(file);
        auto info = document ? SheetInfo::fromJson(*document) : std::nullopt;
        if (!info)
            services::LOGGER().error("Game", "No usable piece-sheet descriptor for " + n + " pieces: " + file.string());
        it = loaded.emplace(file, std::move(info)).first;
    }
    // The pointer stays valid for later calls: std::map does not move its entries on insertion,
    // and none is erased here.
    return it->second ? &*it->second : nullptr;
}

}  // namespace PieceSheet
