// The browser's Intl, reached from C++ through Emscripten's JavaScript interop. The JavaScript side keeps the
// formatters it built, per culture and zone; texts come back through a buffer that the C++ side reads once it
// knows their length, so neither side allocates the other's memory.
//
// Texts cross as UTF-8 decoded and encoded by the browser itself (an ill-formed byte becomes U+FFFD). Integers cross
// as decimal text and become BigInts: a double would round them above 2^53.
#include "engine/text/intl_bridge.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <string>

namespace engine::intl {
namespace {

// Installs the JavaScript half once; every entry below begins by making sure it is there.
// clang-format off
EM_JS(void, sandcove_intl_install, (), {
    if (Module.sandcoveIntl) return;
    Module.sandcoveIntl = {
      out: new Uint8Array(0), number: 0,
      numberForms: new Map(), dateForms: new Map(), known: new Map(), device: "",
      currencies: "US:USD,GB:GBP,DE:EUR,FR:EUR,ES:EUR,IT:EUR,PT:EUR,NL:EUR,BE:EUR,AT:EUR,IE:EUR,FI:EUR,GR:EUR,LU:EUR,SK:EUR,SI:EUR,EE:EUR,LV:EUR,LT:EUR,MT:EUR,CY:EUR,HR:EUR,MC:EUR,SM:EUR,VA:EUR,AD:EUR,ME:EUR,XK:EUR,JP:JPY,CN:CNY,TW:TWD,HK:HKD,MO:MOP,KR:KRW,IN:INR,PK:PKR,BD:BDT,LK:LKR,NP:NPR,TH:THB,VN:VND,ID:IDR,MY:MYR,SG:SGD,PH:PHP,AU:AUD,NZ:NZD,CA:CAD,MX:MXN,BR:BRL,AR:ARS,CL:CLP,CO:COP,PE:PEN,VE:VES,UY:UYU,PY:PYG,BO:BOB,EC:USD,PR:USD,SV:USD,PA:PAB,CR:CRC,GT:GTQ,DO:DOP,CU:CUP,RU:RUB,UA:UAH,BY:BYN,KZ:KZT,PL:PLN,CZ:CZK,HU:HUF,RO:RON,BG:BGN,RS:RSD,BA:BAM,MK:MKD,AL:ALL,MD:MDL,GE:GEL,AM:AMD,AZ:AZN,TR:TRY,IL:ILS,SA:SAR,AE:AED,QA:QAR,KW:KWD,BH:BHD,OM:OMR,JO:JOD,LB:LBP,SY:SYP,IQ:IQD,IR:IRR,AF:AFN,EG:EGP,MA:MAD,DZ:DZD,TN:TND,LY:LYD,NG:NGN,GH:GHS,KE:KES,TZ:TZS,UG:UGX,ET:ETB,ZA:ZAR,SE:SEK,NO:NOK,DK:DKK,IS:ISK,CH:CHF,LI:CHF",
      text(bytes) { return new TextDecoder().decode(bytes); },
      give(text) { S.out = new TextEncoder().encode(text); return S.out.length; },
      plain(text) { return text.split("\u00A0").join(" ").split("\u202F").join(" "); },
      deviceCulture() {
        if (!S.device) {
          var name = (typeof navigator != "undefined" && navigator.language) || new Intl.DateTimeFormat().resolvedOptions().locale;
          try { S.device = Intl.getCanonicalLocales(name)[0]; } catch (e) { S.device = "en-US"; }
        }
        return S.device;
      },
      // The canonical tag of a culture name, "" for the device's, or null when the name is malformed or has no data.
      culture(name) {
        if (name == "") return S.deviceCulture();
        if (S.known.has(name)) return S.known.get(name);
        var tag = null;
        try {
          var canonical = Intl.getCanonicalLocales(name.split("_").join("-"))[0];
          if (canonical == S.deviceCulture() || Intl.DateTimeFormat.supportedLocalesOf(canonical).length > 0) tag = canonical;
        } catch (e) {}
        S.known.set(name, tag);
        return tag;
      },
      currencyOf(tag) {
        var region = new Intl.Locale(tag).maximize().region;
        var entries = S.currencies.split(",");
        for (var i = 0; i < entries.length; ++i) {
          if (entries[i].substring(0, 2) == region) return entries[i].substring(3);
        }
        return null;
      },
      // form 0: grouped integer; 1: currency with no decimals. -1 unknown culture, -5 no currency, -3 failed.
      numberForm(form, name) {
        var key = form + "|" + name;
        if (S.numberForms.has(key)) return S.numberForms.get(key);
        var tag = S.culture(name);
        var made = -1;
        if (tag != null) {
          var options = {maximumFractionDigits: 0, minimumFractionDigits: 0};
          if (form == 1) {
            var currency = S.currencyOf(tag);
            if (currency == null) made = -5;
            else { options.style = "currency"; options.currency = currency; }
          }
          if (made == -1) { try { made = new Intl.NumberFormat(tag, options); } catch (e) { made = -3; } }
        }
        S.numberForms.set(key, made);
        return made;
      },
      formatNumber(form, name, value) {
        var format = S.numberForm(form, name);
        if (typeof format == "number") return format;
        try { return S.give(format.format(BigInt(value))); } catch (e) { return -3; }
      },
      // ---- Dates ----
      MAX_MS: 8.64e15,
      // 1 January of year 1: no date text is earlier.
      FIRST_DAY: -719162,
      utcMs(year, month, day, hour, minute, second) {
        var date = new Date(0);
        date.setUTCFullYear(year, month - 1, day);
        date.setUTCHours(hour, minute, second, 0);
        return date.getTime();
      },
      // The culture's date and time forms in the zone, or -1 (unknown culture) or -2 (unknown zone).
      dateForm(name, zone) {
        var key = name + "|" + zone;
        if (S.dateForms.has(key)) return S.dateForms.get(key);
        var tag = S.culture(name);
        if (tag == null) return -1;
        var form;
        try {
          var timeZone = zone == "" ? undefined : zone;
          var date = new Intl.DateTimeFormat(tag, {dateStyle: "short", timeZone: timeZone});
          var resolved = date.resolvedOptions();
          var fields = {calendar: resolved.calendar, numberingSystem: resolved.numberingSystem};
          form = {
            tag: tag, zone: resolved.timeZone, date: date,
            time: new Intl.DateTimeFormat(tag, {timeStyle: "medium", timeZone: timeZone}),
            year: new Intl.DateTimeFormat(tag, Object.assign({year: "numeric", timeZone: timeZone}, fields)),
            utcDate: new Intl.DateTimeFormat(tag, {dateStyle: "short", timeZone: "UTC"}),
            utcYear: new Intl.DateTimeFormat(tag, Object.assign({year: "numeric", timeZone: "UTC"}, fields)),
            utcTime: new Intl.DateTimeFormat(tag, {timeStyle: "medium", timeZone: "UTC"}),
            wall: new Intl.DateTimeFormat("en-US", {timeZone: timeZone, calendar: "gregory", numberingSystem: "latn",
              hourCycle: "h23", era: "short", year: "numeric", month: "numeric", day: "numeric", hour: "numeric",
              minute: "numeric", second: "numeric"}),
            digits: [],
          };
          var digitFormat = new Intl.NumberFormat(tag, {numberingSystem: resolved.numberingSystem, useGrouping: false});
          for (var i = 0; i < 10; ++i) form.digits.push(digitFormat.format(i));
          form.hourCycle = form.time.resolvedOptions().hourCycle;
          // The words of the day's periods ("AM", "PM", or the finer ones of some cultures), longest first.
          form.dayPeriods = [];
          for (var hour = 0; hour < 24; ++hour) {
            var period = S.partOf(form.utcTime, (hour * 60 + 30) * 60000, "dayPeriod");
            if (period != "" && form.dayPeriods.indexOf(period) < 0) form.dayPeriods.push(period);
          }
          form.dayPeriods.sort(function (a, b) { return b.length - a.length; });
        } catch (e) {
          form = -2;
        }
        S.dateForms.set(key, form);
        return form;
      },
      partOf(format, ms, type) {
        var parts = format.formatToParts(ms);
        for (var i = 0; i < parts.length; ++i) if (parts[i].type == type) return parts[i].value;
        return "";
      },
      // The parts of the text written for the moment: the short date with the year in at least four digits, a space,
      // and the time with seconds; literals with plain spaces.
      partsAt(form, ms, utc) {
        var date = (utc ? form.utcDate : form.date).formatToParts(ms);
        var year = S.partOf(utc ? form.utcYear : form.year, ms, "year");
        var sign = "";
        while (year.length > 0 && form.digits.indexOf(year.substring(0, 1)) < 0) { sign += year.substring(0, 1); year = year.substring(1); }
        while (year.length < 4) year = form.digits[0] + year;
        var parts = [];
        var add = function (type, value) {
          if (type == "literal") value = S.plain(value);
          var last = parts[parts.length - 1];
          if (type == "literal" && last && last.type == "literal") last.value += value;
          else parts.push({type: type, value: value});
        };
        date.forEach(function (part) { add(part.type, part.type == "year" ? sign + year : part.value); });
        add("literal", " ");
        (utc ? form.utcTime : form.time).formatToParts(ms).forEach(function (part) { add(part.type, part.value); });
        return parts;
      },
      formatDate(ms, name, zone) {
        var form = S.dateForm(name, zone);
        if (typeof form == "number") return form;
        if (!(Math.abs(ms) <= S.MAX_MS)) return -3;
        return S.give(S.partsAt(form, ms, false).map(function (part) { return part.value; }).join(""));
      },
      numeric: {year: true, month: true, day: true, hour: true, minute: true, second: true},
      // The digits of the culture at the start of text: their value and length, or null.
      readNumber(form, text, at) {
        var start = at, sign = 1, value = 0;
        while (at < text.length && "\u200E\u200F".indexOf(text[at]) >= 0) at += 1;
        if (at < text.length && "-\u2212".indexOf(text[at]) >= 0) { sign = -1; at += 1; }
        var first = at;
        for (; at < text.length && form.digits.indexOf(text[at]) >= 0; at += 1) value = value * 10 + form.digits.indexOf(text[at]);
        return at > first ? {value: sign * value, length: at - start} : null;
      },
      // The fields of text read against the form's parts, or null when the text is not all of that form.
      readFields(form, parts, text) {
        var fields = {}, at = 0;
        for (var i = 0; i < parts.length; ++i) {
          var part = parts[i];
          if (part.type == "literal") {
            if (text.substring(at, at + part.value.length) != part.value) return null;
            at += part.value.length;
          } else if (S.numeric[part.type]) {
            var number = S.readNumber(form, text, at);
            if (number == null) return null;
            fields[part.type] = number.value;
            at += number.length;
          } else if (part.type == "dayPeriod") {
            var word = form.dayPeriods.find(function (period) { return text.substring(at, at + period.length) == period; });
            if (word === undefined) return null;
            fields.dayPeriod = word;
            at += word.length;
          } else {
            // Another word (an era): up to the next literal, compared when the moment is written again.
            var next = i + 1 < parts.length && parts[i + 1].type == "literal" ? text.indexOf(parts[i + 1].value, at) : text.length;
            if (next <= at) return null;
            fields[part.type] = text.substring(at, next);
            at = next;
          }
        }
        return at == text.length ? fields : null;
      },
      sameFields(a, b) {
        var keys = Object.keys(a);
        if (keys.length != Object.keys(b).length) return false;
        return keys.every(function (key) { return a[key] === b[key]; });
      },
      // The hours of the day that the hour read may stand for: a twelve-hour clock leaves two, told apart by the day
      // period when the moment is written again.
      hours(form, hour) {
        if (form.hourCycle == "h12") return [hour % 12, hour % 12 + 12];
        if (form.hourCycle == "h11") return [hour, hour + 12];
        if (form.hourCycle == "h24") return [hour % 24];
        return [hour];
      },
      // The days since 1970 of the date the fields name in the culture's calendar, found by halving: the calendar's
      // (year, month, day) only grow with the day.
      dayOf(form, fields, parts) {
        var dateFields = function (days) {
          var read = S.readFields(form, parts, S.partsAt(form, days * 86400000, true).map(function (p) { return p.value; }).join(""));
          return [read.year, read.month, read.day];
        };
        var wanted = [fields.year, fields.month, fields.day];
        var compare = function (a, b) { for (var i = 0; i < 3; ++i) if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1; return 0; };
        var low = S.FIRST_DAY, high = 99999999;
        while (low < high) {
          var middle = Math.floor((low + high) / 2);
          if (compare(dateFields(middle), wanted) < 0) low = middle + 1; else high = middle;
        }
        return low;
      },
      // The local wall clock at the moment, as milliseconds of the same reading in UTC.
      wallAt(form, ms) {
        var get = {};
        form.wall.formatToParts(ms).forEach(function (part) { get[part.type] = part.value; });
        var year = Number(get.year);
        if (get.era == "BC" || get.era == "B") year = 1 - year;
        return S.utcMs(year, Number(get.month), Number(get.day), Number(get.hour) % 24, Number(get.minute), Number(get.second));
      },
      // The earliest moment whose local wall clock reads wall, or null when the clocks skip it.
      momentOfWall(form, wall) {
        var best = null;
        [wall - 86400000, wall, wall + 86400000].forEach(function (probe) {
          if (!(Math.abs(probe) <= S.MAX_MS)) return;
          var candidate = wall - (S.wallAt(form, probe) - probe);
          if (Math.abs(candidate) <= S.MAX_MS && S.wallAt(form, candidate) == wall && (best == null || candidate < best)) best = candidate;
        });
        return best;
      },
      parseDate(text, name, zone) {
        var form = S.dateForm(name, zone);
        if (typeof form == "number") return form;
        var parts = S.partsAt(form, 0, true);
        var fields = S.readFields(form, parts, S.plain(text));
        if (fields == null || fields.month === undefined || fields.day === undefined || fields.year === undefined) return -4;
        var days = S.dayOf(form, fields, parts);
        var minute = fields.minute || 0, second = fields.second || 0;
        if (minute < 0 || minute > 59 || second < 0 || second > 59) return -4;
        var hours = S.hours(form, fields.hour || 0);
        for (var i = 0; i < hours.length; ++i) {
          if (hours[i] < 0 || hours[i] > 23) continue;
          var moment = S.momentOfWall(form, days * 86400000 + ((hours[i] * 60 + minute) * 60 + second) * 1000);
          if (moment == null) continue;
          // Strict: the moment found must be written as the same fields.
          var written = S.readFields(form, parts, S.partsAt(form, moment, false).map(function (p) { return p.value; }).join(""));
          if (written != null && S.sameFields(written, fields)) {
            S.number = moment / 1000;
            return 0;
          }
        }
        return -4;
      },
      earliest(zone) {
        var form = S.dateForm("en-US", zone);
        if (typeof form == "number") return form;
        var moment = S.momentOfWall(form, S.utcMs(1, 1, 1, 0, 0, 0));
        if (moment == null) return -4;
        S.number = moment / 1000;
        return 0;
      },
      upper(text, name) {
        var tag = S.culture(name);
        S.number = tag == null ? 1 : 0;
        return S.give(tag == null ? text.toUpperCase() : text.toLocaleUpperCase(tag));
      },
    };
    var S = Module.sandcoveIntl;
});

EM_JS(int, sandcove_intl_device_culture, (), {
    sandcove_intl_install();
    var S = Module.sandcoveIntl;
    return S.give(S.deviceCulture());
});

EM_JS(int, sandcove_intl_knows_culture, (const char* culture, int cultureLength), {
    sandcove_intl_install();
    var S = Module.sandcoveIntl;
    return S.culture(S.text(HEAPU8.subarray(culture, culture + cultureLength))) == null ? 0 : 1;
});

EM_JS(int, sandcove_intl_number_form, (int form, const char* culture, int cultureLength), {
    sandcove_intl_install();
    var S = Module.sandcoveIntl;
    var made = S.numberForm(form, S.text(HEAPU8.subarray(culture, culture + cultureLength)));
    return typeof made == "number" ? made : 0;
});

EM_JS(int, sandcove_intl_format_number, (int form, const char* culture, int cultureLength, const char* value), {
    sandcove_intl_install();
    var S = Module.sandcoveIntl;
    return S.formatNumber(form, S.text(HEAPU8.subarray(culture, culture + cultureLength)), UTF8ToString(value));
});

EM_JS(int, sandcove_intl_format_date, (double milliseconds, const char* culture, int cultureLength, const char* zone,
                                       int zoneLength), {
    sandcove_intl_install();
    var S = Module.sandcoveIntl;
    try {
        return S.formatDate(milliseconds, S.text(HEAPU8.subarray(culture, culture + cultureLength)),
                            S.text(HEAPU8.subarray(zone, zone + zoneLength)));
    } catch (e) {
        return -3;
    }
});

EM_JS(int, sandcove_intl_parse_date, (const char* text, int textLength, const char* culture, int cultureLength,
                                      const char* zone, int zoneLength), {
    sandcove_intl_install();
    var S = Module.sandcoveIntl;
    try {
        return S.parseDate(S.text(HEAPU8.subarray(text, text + textLength)),
                           S.text(HEAPU8.subarray(culture, culture + cultureLength)),
                           S.text(HEAPU8.subarray(zone, zone + zoneLength)));
    } catch (e) {
        return -4;
    }
});

EM_JS(int, sandcove_intl_earliest, (const char* zone, int zoneLength), {
    sandcove_intl_install();
    var S = Module.sandcoveIntl;
    try {
        return S.earliest(S.text(HEAPU8.subarray(zone, zone + zoneLength)));
    } catch (e) {
        return -3;
    }
});

EM_JS(int, sandcove_intl_upper, (const char* text, int textLength, const char* culture, int cultureLength), {
    sandcove_intl_install();
    var S = Module.sandcoveIntl;
    return S.upper(S.text(HEAPU8.subarray(text, text + textLength)),
                   S.text(HEAPU8.subarray(culture, culture + cultureLength)));
});

EM_JS(double, sandcove_intl_number, (), { return Module.sandcoveIntl.number; });

EM_JS(void, sandcove_intl_take_text, (char* destination), { HEAPU8.set(Module.sandcoveIntl.out, destination); });
// clang-format on

int length(std::string_view text) { return static_cast<int>(text.size()); }

// The text the last call left, length bytes long.
std::string takeText(int length) {
    std::string text(static_cast<std::size_t>(length), '\0');
    if (length > 0) sandcove_intl_take_text(text.data());
    return text;
}

Status statusOf(int code) {
    switch (code) {
        case -1:
            return Status::unknownCulture;
        case -2:
            return Status::unknownZone;
        case -3:
            return Status::failed;
        case -4:
            return Status::notADate;
        case -5:
            return Status::noCurrency;
        default:
            return Status::ok;
    }
}

TextOutcome textOutcome(int code) {
    if (code < 0) return {statusOf(code), {}};
    return {Status::ok, takeText(code)};
}

MomentOutcome momentOutcome(int code) {
    if (code < 0) return {statusOf(code), {}};
    return {Status::ok, std::chrono::sys_seconds{
                            std::chrono::seconds{static_cast<std::int64_t>(std::floor(sandcove_intl_number()))}}};
}

}  // namespace

std::string deviceCulture() { return takeText(sandcove_intl_device_culture()); }

bool knowsCulture(std::string_view culture) {
    return sandcove_intl_knows_culture(culture.data(), length(culture)) == 1;
}

Status checkNumberForm(NumberForm form, std::string_view culture) {
    return statusOf(sandcove_intl_number_form(static_cast<int>(form), culture.data(), length(culture)));
}

TextOutcome formatNumber(NumberForm form, std::int64_t value, std::string_view culture) {
    const std::string digits = std::to_string(value);
    return textOutcome(
        sandcove_intl_format_number(static_cast<int>(form), culture.data(), length(culture), digits.c_str()));
}

TextOutcome formatDate(std::chrono::sys_seconds moment, std::string_view culture, std::string_view zone) {
    const double milliseconds = static_cast<double>(moment.time_since_epoch().count()) * 1000.0;
    return textOutcome(
        sandcove_intl_format_date(milliseconds, culture.data(), length(culture), zone.data(), length(zone)));
}

MomentOutcome parseDate(std::string_view text, std::string_view culture, std::string_view zone) {
    return momentOutcome(sandcove_intl_parse_date(text.data(), length(text), culture.data(), length(culture),
                                                  zone.data(), length(zone)));
}

MomentOutcome earliest(std::string_view zone) {
    return momentOutcome(sandcove_intl_earliest(zone.data(), length(zone)));
}

UpperOutcome upperCase(std::string_view text, std::string_view culture) {
    const int code = sandcove_intl_upper(text.data(), length(text), culture.data(), length(culture));
    const bool known = sandcove_intl_number() == 0;
    return {known, takeText(code)};
}

}  // namespace engine::intl
