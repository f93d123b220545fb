// Runs the reference implementation of FSRS-6 over random review sequences and writes what it computes after
// every answer as CSV: the table the memory model's test replays. Usage: node make-fixture.mjs MODULES OUT
// where MODULES is a folder holding node_modules/ts-fsrs.
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [modules, out] = process.argv.slice(2);
if (!modules || !out) {
  console.error('usage: node make-fixture.mjs MODULES OUT');
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(modules), 'package.json'));
const { fsrs, generatorParameters, createEmptyCard, Rating, FSRSVersion } = require('ts-fsrs');

// Learning steps off, no fuzz, retention 0.9, the default weights: the model alone.
const parameters = generatorParameters({
  request_retention: 0.9,
  maximum_interval: 36500,
  enable_fuzz: false,
  enable_short_term: true,
  learning_steps: [],
  relearning_steps: [],
});
const scheduler = fsrs(parameters);

// A small seeded generator, so that the table is the same on every run.
let seed = 20260302;
function random() {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];
const between = (low, high) => low + Math.floor(random() * (high - low + 1));

// Zones with and without daylight saving, whole and part-hour offsets, both hemispheres, the date line.
const zones = ['UTC', 'Europe/Moscow', 'Europe/Berlin', 'America/New_York', 'America/St_Johns', 'Australia/Sydney',
               'Asia/Kolkata', 'Pacific/Chatham', 'Pacific/Kiritimati', 'America/Los_Angeles'];

const formatters = new Map();
// The reference counts days between the calendar dates of its Date values in UTC: handed the local wall-clock
// time written as if it were UTC, it counts the learner's local calendar days.
function localAsUtc(zone, seconds) {
  if (!formatters.has(zone)) {
    formatters.set(zone, new Intl.DateTimeFormat('en-US', {
      timeZone: zone, hourCycle: 'h23', year: 'numeric', month: 'numeric', day: 'numeric',
      hour: 'numeric', minute: 'numeric', second: 'numeric' }));
  }
  const parts = {};
  for (const p of formatters.get(zone).formatToParts(new Date(seconds * 1000)))
    parts[p.type] = Number(p.value);
  return new Date(Date.UTC(parts.year, parts.month - 1, parts.day, parts.hour, parts.minute, parts.second));
}
// Seconds since the local midnight of the day of `seconds`.
const localSecondOfDay = (zone, seconds) => Math.floor(localAsUtc(zone, seconds).getTime() / 1000) % 86400;

const MINUTE = 60, HOUR = 3600, DAY = 86400;
// The gap before the next answer: same-day repeats, a few hours, just across local midnight, days, years.
function gap(zone, now) {
  const kind = random();
  if (kind < 0.2) return between(1, 90) * MINUTE;
  if (kind < 0.35) return between(1, 20) * HOUR + between(0, 59) * MINUTE;
  if (kind < 0.5) {
    // To a few minutes either side of a local midnight one to three days on.
    const toMidnight = DAY - localSecondOfDay(zone, now);
    return toMidnight + (between(1, 3) - 1) * DAY + pick([-1, 1]) * between(1, 20) * MINUTE;
  }
  if (kind < 0.85) return between(1, 60) * DAY + between(-6, 6) * HOUR;
  return between(100, 3000) * DAY + between(0, 23) * HOUR;
}

// Starts spread over three years, some in the weeks around a daylight-saving change.
const dstStarts = ['2026-03-07T12:00:00Z', '2026-03-28T18:00:00Z', '2026-10-24T20:00:00Z', '2026-10-31T22:00:00Z',
                   '2026-04-04T10:00:00Z', '2026-09-26T08:00:00Z'].map((s) => Date.parse(s) / 1000);
function start() {
  if (random() < 0.4) return pick(dstStarts) - between(0, 3) * DAY + between(0, 23) * HOUR;
  return Date.parse('2025-01-01T00:00:00Z') / 1000 + between(0, 3 * 365) * DAY + between(0, DAY - 1);
}

function grade() {
  const g = random();
  return g < 0.2 ? Rating.Again : g < 0.35 ? Rating.Hard : g < 0.85 ? Rating.Good : Rating.Easy;
}

const SEQUENCES = 300;
const rows = ['sequence,step,zone,time,rating,elapsed_days,stability,difficulty,interval,reference_days'];
let steps = 0, ordered = 0;
for (let sequence = 0; sequence < SEQUENCES; ++sequence) {
  const zone = zones[sequence % zones.length];
  let now = start();
  let card = createEmptyCard(localAsUtc(zone, now));
  const length = between(2, 20);
  for (let step = 0; step < length; ++step) {
    if (step > 0) now += gap(zone, now);
    const rating = grade();
    const { card: next, log } = scheduler.next(card, localAsUtc(zone, now), rating);
    // The interval rule of FSRS-6 on the new stability. The reference's own schedule also keeps Hard below
    // Good and Good below Easy among the four choices it offers at once; that is no part of the model.
    const interval = scheduler.next_interval(next.stability, log.elapsed_days);
    if (interval !== next.scheduled_days) ++ordered;
    ++steps;
    rows.push([sequence, step, zone, now, rating, log.elapsed_days, next.stability, next.difficulty, interval,
               next.scheduled_days].join(','));
    card = next;
  }
}
writeFileSync(out, rows.join('\n') + '\n');
console.log(`${FSRSVersion}: ${SEQUENCES} sequences, ${steps} answers written to ${out}; ` +
            `the reference's schedule differs from the model's interval in ${ordered} of them (grade ordering)`);
