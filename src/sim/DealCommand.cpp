#include "DealCommand.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/board/Pattern.h"
#include "game/flow/AddGeometricState.h"
#include "game/flow/BrixoGame.h"

namespace Blocks::Sim {

namespace {

struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const MasterMode& ModeOf(const nlohmann::json& doc, const std::vector<MasterMode>& modes) {
    if (!doc.contains("mode") || !doc["mode"].is_string()) throw BadInput("\"mode\" must be a mode id string");
    const std::string id = doc["mode"].get<std::string>();
    for (const MasterMode& m : modes)
        if (m.id == id) return m;
    throw BadInput("unknown mode '" + id + "'");
}

IntGrid BoardOf(const nlohmann::json& doc, const MasterMode& mode) {
    const int side = mode.sudoku && mode.Shape != Shape::QUAD ? 9 : BrixoGame::TEN;
    const auto& rows = doc.value("board", nlohmann::json());
    if (!rows.is_array() || static_cast<int>(rows.size()) != side)
        throw BadInput("\"board\" must hold " + std::to_string(side) + " rows for mode '" + mode.id + "'");
    IntGrid board(side, side);
    for (int y = 0; y < side; ++y) {
        const auto& row = rows[y];
        if (!row.is_array() || static_cast<int>(row.size()) != side)
            throw BadInput("board row " + std::to_string(y) + " must hold " + std::to_string(side) + " values");
        for (int x = 0; x < side; ++x) {
            if (!row[x].is_number_integer()) throw BadInput("board values must be integers");
            const int v = row[x].get<int>();
            if (v < -1 || v > 9) throw BadInput("board value " + std::to_string(v) + " is not -1, 0 or 1 to 9");
            board.Set(y, x, v);
        }
    }
    return board;
}

std::vector<std::vector<Grid>> OrdersOf(const nlohmann::json& doc) {
    const auto& orders = doc.value("orders", nlohmann::json());
    if (!orders.is_array() || orders.size() != 3) throw BadInput("\"orders\" must hold three lists of piece names");
    std::vector<std::vector<Grid>> patterns;
    for (const auto& list : orders) {
        if (!list.is_array() || list.empty()) throw BadInput("every order must be a non-empty list of piece names");
        std::vector<Grid> pieces;
        for (const auto& name : list) {
            if (!name.is_string()) throw BadInput("piece names must be strings");
            Grid piece = Pattern::Find(name.get<std::string>());
            if (!piece) throw BadInput("unknown piece '" + name.get<std::string>() + "'");
            pieces.push_back(piece);
        }
        patterns.push_back(std::move(pieces));
    }
    return patterns;
}

}  // namespace

int RunDeal(std::istream& in, std::ostream& out, std::ostream& err, const std::vector<MasterMode>& modes) {
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        if (!doc.is_object()) throw BadInput("input must be one JSON object");
        const MasterMode& mode = ModeOf(doc, modes);
        const IntGrid board = BoardOf(doc, mode);
        const auto patterns = OrdersOf(doc);
        bool fallback = false;
        const auto pieces = AddGeometricState::PickCanCompleteItems(mode, board, patterns, &fallback);
        nlohmann::json names = nlohmann::json::array();
        for (const Grid& piece : pieces) names.push_back(Pattern::NameOf(piece));
        out << nlohmann::json{{"pieces", names}, {"fallback", fallback}}.dump() << "\n";
        return 0;
    } catch (const nlohmann::json::exception& e) {
        err << "brixo-sim deal: not valid JSON: " << e.what() << "\n";
    } catch (const BadInput& e) {
        err << "brixo-sim deal: " << e.what() << "\n";
    }
    return 2;
}

}  // namespace Blocks::Sim
