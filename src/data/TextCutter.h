#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace mk {

// Walks the pieces of a text cut at every occurrence of any of the separator characters.
// Empty pieces count: "a,,b" has three pieces, "a," has two, and the empty text has one.
// The pieces are views into the text, which must outlive the cutter.
class TextCutter {
public:
    TextCutter(std::string_view text, std::string_view separators) : text_(text) {
        for (const char c : separators) {
            isSeparator_[static_cast<unsigned char>(c)] = true;
        }
        single_ = separators.size() == 1 ? separators.front() : '\0';
    }

    // The next piece, or false when every piece has been given.
    bool Next(std::string_view& piece) {
        if (done_) {
            return false;
        }
        pieceStart_ = pos_;
        const std::size_t cut = FindCut();
        if (cut == std::string_view::npos) {
            piece = text_.substr(pos_);
            pos_ = text_.size();
            done_ = true;
        } else {
            piece = text_.substr(pos_, cut - pos_);
            pos_ = cut + 1;
        }
        return true;
    }

    // True when the last piece has been given.
    bool Done() const { return done_; }

    // Offset in the text of the piece that Next gave last.
    std::size_t PieceStart() const { return pieceStart_; }

    // Cuts `text` whole: fills `first` with as many leading pieces as it holds and returns the
    // number of pieces of the whole text.
    static std::size_t Cut(std::string_view text, std::string_view separators,
                           std::span<std::string_view> first) {
        TextCutter cutter(text, separators);
        std::size_t count = 0;
        std::string_view piece;
        while (cutter.Next(piece)) {
            if (count < first.size()) {
                first[count] = piece;
            }
            ++count;
        }
        return count;
    }

private:
    // The next separator from pos_ on. A table lookup per character: the texts are read on
    // every stage start and the library's find_first_of searches the set anew per character.
    std::size_t FindCut() const {
        if (single_ != '\0') {
            return text_.find(single_, pos_);
        }
        for (std::size_t i = pos_; i < text_.size(); ++i) {
            if (isSeparator_[static_cast<unsigned char>(text_[i])]) {
                return i;
            }
        }
        return std::string_view::npos;
    }

    std::string_view text_;
    std::array<bool, 256> isSeparator_{};
    char single_ = '\0';
    std::size_t pos_ = 0;
    std::size_t pieceStart_ = 0;
    bool done_ = false;
};

} // namespace mk
