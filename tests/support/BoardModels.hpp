#pragma once
// Plain board models for the rule tests: a grid of pieces with their targets side by side,
// every piece in its tray, no engine.
//
//   Board::Model model = test::gridModel(4, 3);     // 12 pieces, in grid order
//   test::lay(model, model.find(2, 2), {300, 100});   // dropped there, at board scale

#include "Classes/BoardModel.hpp"

namespace test {

// cols x rows pieces of 80 x 60 pixels (40 x 30 units at board scale), row by row; piece
// (c, r) has its target at (100 + 40 (c - 1), 50 + 30 (r - 1)). Every piece lies in its tray
// at tray scale 0.15, movable and not yet dropped.
inline Board::Model gridModel(int cols, int rows) {
    Board::Model model;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            Board::Piece& p = model.pieces.emplace_back();
            p.col = c;
            p.row = r;
            p.isEdgePiece = r == 1 || r == rows || c == 1 || c == cols;
            p.rightPlace = {100.0f + 40.0f * static_cast<float>(c - 1), 50.0f + 30.0f * static_cast<float>(r - 1), 40,
                            30, false};
            p.width = 80;
            p.height = 60;
            p.x = 10;
            p.y = 10;
            p.xScale = p.yScale = p.trayScale = 0.15f;
            p.isTouched = true;
        }
    return model;
}

// Piece i let go on the board with its corner at `corner`, as after a drag.
inline void lay(Board::Model& model, int i, engine::Vec2 corner) {
    Board::Piece& p = model.at(i);
    p.x = corner.x;
    p.y = corner.y;
    p.xScale = p.yScale = Board::kBoardScale;
    p.isDropped = true;
    p.isTouched = true;
}

// Where piece a joins piece b: its corner relative to b's as in the finished picture.
inline engine::Vec2 snapPoint(const Board::Model& model, int a, int b) {
    const Board::Piece &pa = model.at(a), &pb = model.at(b);
    return {pa.rightPlace.x + (pb.x - pb.rightPlace.x), pa.rightPlace.y + (pb.y - pb.rightPlace.y)};
}

}  // namespace test
