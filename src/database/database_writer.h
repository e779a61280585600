// A new KYN database: its four record files built in memory with the layouts of records.h, then
// written into a new or empty directory. This is the only code of the system that writes record
// files, and it never writes into an existing database: every file is created new.
//
//   DatabaseImage image(highestRIN, highestMRIN);     // records 0 to the highest, all zero
//   image.SetWord(DatabaseImage::Indiv, rin, indiv2::Surname, image.Text(bytes, &index) ? index : 0);
//   image.SetDate(DatabaseImage::Indiv, rin, indiv2::BirthDate, indiv2::BirthDualYear, date);
//   image.SetSubmitterLine(1, bytes);
//   WriteNewDatabase(directory, image, &reason);
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/KYNVW.h"
#include "platform/kernel/folder.h"

// The packed 3-byte date of a KYNDATE (year 0 to 4095, month and day 0 to 31, modifier 0 to 3).
void PackDate(const KYNDATE& date, BYTE out[3]);

class DatabaseImage {
public:
    enum File { Indiv, Marr };
    DatabaseImage(WORD highestRIN, WORD highestMRIN);

    void SetWord(File file, WORD record, unsigned offset, WORD value);
    void SetByte(File file, WORD record, unsigned offset, BYTE value);
    WORD Word(File file, WORD record, unsigned offset) const;
    // The packed date at `offset`, and its dual-year byte at `dualOffset` when that is not negative.
    void SetDate(File file, WORD record, unsigned offset, int dualOffset, const KYNDATE& date);

    // The name index of a text of at most 16 FileBytes (0 for the empty text); equal texts share one
    // record. False when the pool already holds 65,535 texts.
    bool Text(std::string_view bytes, WORD* index);
    std::size_t TextCount() const { return texts_; }

    // Submitter line 1 (name) to 5 (telephone), cut at its field's length less its zero byte.
    void SetSubmitterLine(int line, std::string_view bytes);

    const std::string& IndivBytes() const { return indiv_; }
    const std::string& MarrBytes() const { return marr_; }
    const std::string& NameBytes() const { return name_; }
    const std::string& NamaddBytes() const { return namadd_; }

private:
    std::string& FileBytes(File file) { return file == Indiv ? indiv_ : marr_; }
    std::string_view StoredText(WORD index) const;  // the text of NAME2 record `index`, to its zero byte
    void GrowSlots();
    std::string indiv_, marr_, name_, namadd_;
    // The texts' indices by hash, open addressing: a slot holds the hash's high bits and the index
    // (0: free); the text itself is compared in name_.
    std::vector<std::uint32_t> slotHash_;
    std::vector<WORD> slotIndex_;
    std::size_t texts_ = 0;
};

// Writes the four files into `directory` (PrepareNewDirectory: new, or existing and empty), INDIV2.DAT
// last, so that a directory left by a failure is never taken for a database; the files written are
// removed again on a failure, and so is the directory when it was made for them. False with the
// reason.
[[nodiscard]] bool WriteNewDatabase(const std::string& directory, const DatabaseImage& image, std::string* reason);
// The same into a folder already opened (and new or empty).
[[nodiscard]] bool WriteNewDatabase(kyn::Folder& folder, const DatabaseImage& image, std::string* reason);
