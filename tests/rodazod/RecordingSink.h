#pragma once

#include "shell/core/FieldSink.h"
#include "tests/support/ScriptedRandom.h"

#include <map>
#include <string>
#include <string_view>

// Keeps the last text of every field and, when given the scripted source, one trace of the whole
// press: the source's calls ('R' re-seed, 'D' draw) interleaved with the writes "[field=text]" in
// the order in which they happened.
class RecordingSink final : public FieldSink {
public:
    explicit RecordingSink(const ScriptedRandom* random = nullptr) : random_(random) {}

    void SetText(std::string_view field, std::string_view text) override {
        CatchUp();
        trace_ += '[';
        trace_ += field;
        trace_ += '=';
        trace_ += text;
        trace_ += ']';
        fields_[std::string(field)] = std::string(text);
        ++writes_;
    }

    // The field's last text; "<unset>" for a field never written.
    std::string Text(const std::string& field) const {
        const auto found = fields_.find(field);
        return found == fields_.end() ? "<unset>" : found->second;
    }

    const std::map<std::string, std::string>& fields() const { return fields_; }
    int writes() const { return writes_; }

    // The trace up to now, calls after the last write included.
    std::string trace() {
        CatchUp();
        return trace_;
    }

private:
    void CatchUp() {
        if (random_ == nullptr)
            return;
        trace_.append(random_->calls(), seen_);
        seen_ = random_->calls().size();
    }

    const ScriptedRandom* random_;
    std::size_t seen_ = 0;
    std::map<std::string, std::string> fields_;
    std::string trace_;
    int writes_ = 0;
};
