#include "core/braille/note_values_reader.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace brevino {
namespace {

constexpr std::array<Duration, 4> kLarge = {Duration::EIGHTH, Duration::QUARTER, Duration::HALF,
                                            Duration::WHOLE};
constexpr std::array<Duration, 4> kSmall = {Duration::EIGHTH, Duration::SIXTY_FOURTH,
                                            Duration::THIRTY_SECOND, Duration::SIXTEENTH};

Fraction written(Duration duration, int dots) {
    Fraction length = fraction(duration);
    if (dots == 1) {
        length = length * Fraction(3, 2);
    } else if (dots >= 2) {
        length = length * Fraction(7, 4);
    }
    return length;
}

// The values a note may take, in the order a reader tries them.
std::vector<Duration> choices(const ReadNote& note, int value_class) {
    if (note.breve) {
        return {Duration::BREVE};
    }
    const auto form = static_cast<std::size_t>(note.form);
    // Grace notes take no time, so the measure cannot tell: they are short,
    // and a whole or half form is the 16th or 32nd.
    if (note.is_grace_form()) {
        return {form >= 2 ? kSmall[form] : kLarge[form]};
    }
    if (form == 0 || value_class > 0) {
        return {kLarge[form]};
    }
    if (value_class < 0) {
        return {kSmall[form]};
    }
    return {kLarge[form], kSmall[form]};
}

// A tuplet group holds `actual` of the shortest value written in it: a
// triplet of a quarter and an eighth ends with the eighth.
struct Tuplet {
    int actual = 1;
    int normal = 1;
    Fraction remaining{0};
    Fraction shortest{0};
};

class ValueSearch {
  public:
    ValueSearch(std::span<const ReadNote> notes, const Fraction& capacity, const Fraction& beat)
        : notes_(notes), capacity_(capacity), beat_(beat), values_(notes.size()) {
        classes_.resize(notes.size());
    }

    void set_classes(int& value_class) {
        for (std::size_t i = 0; i < notes_.size(); ++i) {
            if (notes_[i].value_class_reset) {
                value_class = 0;
            }
            if (notes_[i].value_class != 0) {
                value_class = notes_[i].value_class;
            }
            classes_[i] = value_class;
        }
    }

    bool exact() { return search(); }

    VoiceValues lenient() {
        VoiceValues out;
        Fraction position(0);
        Tuplet tuplet;
        for (std::size_t i = 0; i < notes_.size(); ++i) {
            const std::vector<Duration> options = choices(notes_[i], classes_[i]);
            Duration chosen = options.back();
            for (const Duration option : options) {
                Tuplet next = tuplet;
                const Fraction length = take(i, option, next);
                if (length >= Fraction(0) && position + length <= capacity_) {
                    chosen = option;
                    break;
                }
            }
            const Fraction length = take(i, chosen, tuplet);
            position += length < Fraction(0) ? Fraction(0) : length;
            values_[i] = {chosen, tuplet_used_.first, tuplet_used_.second};
        }
        if (position > capacity_) {
            // Overfull whatever the values: the larger reading stands, as
            // written, rather than a mix bent to the time.
            return larger();
        }
        out.values = values_;
        out.used = position;
        out.fills = position == capacity_;
        return out;
    }

    VoiceValues larger() {
        VoiceValues out;
        Fraction position(0);
        Tuplet tuplet;
        for (std::size_t i = 0; i < notes_.size(); ++i) {
            const Duration value = choices(notes_[i], classes_[i]).front();
            const Fraction length = take(i, value, tuplet);
            position += length < Fraction(0) ? Fraction(0) : length;
            values_[i] = {value, tuplet_used_.first, tuplet_used_.second};
        }
        out.values = values_;
        out.used = position;
        out.fills = position == capacity_;
        return out;
    }

    VoiceValues result(bool fills) const {
        VoiceValues out;
        out.values = values_;
        out.fills = fills;
        out.used = fills ? capacity_ : Fraction(0);
        return out;
    }

  private:
    // The time note `i` takes with `value`, moving the tuplet on; a negative
    // length when the tuplet cannot hold it.
    Fraction take(std::size_t i, Duration value, Tuplet& tuplet) {
        const ReadNote& note = notes_[i];
        const Fraction length = written(value, note.dots);
        if (note.tuplet != 0) {
            tuplet.actual = note.tuplet;
            tuplet.normal = tuplet_normal_of(note.tuplet);
            tuplet.remaining = fraction(value) * Fraction(note.tuplet);
            tuplet.shortest = fraction(value);
        } else if (tuplet.remaining > Fraction(0) && !note.is_grace_form() &&
                   fraction(value) < tuplet.shortest) {
            // A shorter value shortens the group to as many of it.
            const Fraction filled = tuplet.shortest * Fraction(tuplet.actual) - tuplet.remaining;
            tuplet.shortest = fraction(value);
            tuplet.remaining = tuplet.shortest * Fraction(tuplet.actual) - filled;
            if (tuplet.remaining <= Fraction(0)) {
                return Fraction(-1);
            }
        }
        tuplet_used_ = {1, 1};
        if (note.is_grace_form()) {
            return Fraction(0);
        }
        if (tuplet.remaining > Fraction(0)) {
            tuplet_used_ = {tuplet.actual, tuplet.normal};
            tuplet.remaining -= length;
            if (tuplet.remaining < Fraction(0)) {
                return Fraction(-1);
            }
            return length * Fraction(tuplet.normal, tuplet.actual);
        }
        return length;
    }

    // How many notes after `i` may join a beat of short notes that `i`
    // opens with its smaller value: undotted notes in the eighth form.
    std::size_t group_run(std::size_t i) const {
        std::size_t run = 0;
        for (std::size_t j = i + 1; j < notes_.size(); ++j) {
            const ReadNote& note = notes_[j];
            if (note.rest || note.form != 0 || note.dots != 0 || note.is_grace_form() ||
                note.tuplet != 0 || note.value_class > 0 || classes_[j] > 0) {
                break;
            }
            ++run;
        }
        return run;
    }

    using Key = std::tuple<std::size_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, int,
                           std::int64_t, std::int64_t>;

    // The choice at one note: its value, and how many following notes
    // share it as a beat of short notes (0: none).
    struct Step {
        Duration value = Duration::QUARTER;
        std::size_t run = 0;
    };

    struct Best {
        bool fills = false;
        double score = 0;  // the sum of log2 of the values from here on
        Step step{};
    };

    static Key key_of(std::size_t i, const Fraction& position, const Tuplet& tuplet) {
        return {i,
                position.numerator(),
                position.denominator(),
                tuplet.remaining.numerator(),
                tuplet.remaining.denominator(),
                tuplet.actual,
                tuplet.shortest.numerator(),
                tuplet.shortest.denominator()};
    }

    // Applies `step` at note `i`: moves the position and the tuplet on and
    // records the values; false when the step does not fit.
    bool apply(std::size_t i, const Step& step, Fraction& position, Tuplet& tuplet, double& score) {
        const Fraction start = position;
        for (std::size_t j = i; j <= i + step.run; ++j) {
            const Fraction length = take(j, step.value, tuplet);
            if (length < Fraction(0) || position + length > capacity_) {
                return false;
            }
            values_[j] = {step.value, tuplet_used_.first, tuplet_used_.second};
            position += length;
            score += std::log2(written(step.value, notes_[j].dots).to_double());
        }
        return step.run == 0 || is_beat(start, position - start);
    }

    // Of the readings from note `i` on that fill the measure, the one whose
    // values are longest overall (the largest product); among equals the
    // one that gives the earlier notes their larger values.
    Best best(std::size_t i, const Fraction& position, const Tuplet& tuplet) {
        if (i == notes_.size()) {
            return {position == capacity_ && tuplet.remaining <= Fraction(0), 0, {}};
        }
        const Key key = key_of(i, position, tuplet);
        if (const auto found = memo_.find(key); found != memo_.end()) {
            return found->second;
        }
        Best out;
        const std::vector<Duration> options = choices(notes_[i], classes_[i]);
        for (std::size_t k = 0; k < options.size(); ++k) {
            const bool smaller = k > 0 || classes_[i] < 0;
            std::vector<Step> steps;
            // Shorter beats first: among equal readings, the notes after a
            // beat keep their larger values.
            if (smaller && notes_[i].dots == 0 && notes_[i].form != 0) {
                for (std::size_t run = 1; run <= group_run(i); ++run) {
                    steps.push_back({options[k], run});
                }
            }
            steps.push_back({options[k], 0});
            for (const Step& step : steps) {
                Fraction next_position = position;
                Tuplet next_tuplet = tuplet;
                double score = 0;
                if (!apply(i, step, next_position, next_tuplet, score)) {
                    continue;
                }
                const Best rest = best(i + step.run + 1, next_position, next_tuplet);
                if (rest.fills && (!out.fills || score + rest.score > out.score + 1e-9)) {
                    out = {true, score + rest.score, step};
                }
            }
        }
        memo_.emplace(key, out);
        return out;
    }

    bool search() {
        if (!best(0, Fraction(0), Tuplet{}).fills) {
            return false;
        }
        Fraction position(0);
        Tuplet tuplet;
        double score = 0;
        for (std::size_t i = 0; i < notes_.size();) {
            const Step step = memo_.at(key_of(i, position, tuplet)).step;
            apply(i, step, position, tuplet, score);
            i += step.run + 1;
        }
        return true;
    }

    // A group of short notes ends where a beat ends, and lies within it;
    // transcribers group by quarters as well, and a short measure may be
    // one group.
    bool is_beat(const Fraction& start, const Fraction& length) const {
        for (const Fraction& beat : {beat_, Fraction(1, 4), capacity_}) {
            if (beat > Fraction(0) && length <= beat && ((start + length) / beat).denominator() == 1) {
                return true;
            }
        }
        return false;
    }

    std::span<const ReadNote> notes_;
    Fraction capacity_;
    Fraction beat_;
    std::vector<NoteValue> values_;
    std::vector<int> classes_{};
    std::pair<int, int> tuplet_used_{1, 1};
    std::map<Key, Best> memo_{};
};

}  // namespace

int tuplet_normal_of(int actual) {
    if (actual == 2 || actual == 4) {
        return 3;
    }
    int normal = 1;
    while (normal * 2 < actual) {
        normal *= 2;
    }
    return normal;
}

Fraction beat_of_time(int numerator, int denominator) {
    if (denominator >= 8 && numerator % 3 == 0 && numerator > 3) {
        return Fraction(3, denominator);
    }
    return Fraction(1, std::max(denominator, 1));
}

VoiceValues read_note_values(std::span<const ReadNote> notes, const Fraction& capacity,
                             int& value_class, const Fraction& beat) {
    ValueSearch search(notes, capacity, beat);
    search.set_classes(value_class);
    if (search.exact()) {
        return search.result(true);
    }
    return search.lenient();
}

}  // namespace brevino
