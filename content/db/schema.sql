-- schema.sql: the tables of rallyhawk.db, the equipment catalogue and the player's save.
--
-- One table per equipment kind, named after the kind; item n of the kind is the row whose
-- ID is n + 1. "handing" is the handling bonus (the game's code and texts use that name).
-- lock is 0 once the item is bought. cname and ename are the Chinese and English names.
-- The config table holds exactly one row: the gold, the item number equipped in each
-- kind's column and the chosen character in hero.

CREATE TABLE hat (
  ID      INTEGER PRIMARY KEY,
  power   REAL    NOT NULL,
  speed   REAL    NOT NULL,
  handing REAL    NOT NULL,
  price   INTEGER NOT NULL,
  lock    INTEGER NOT NULL,
  cname   TEXT    NOT NULL,
  ename   TEXT    NOT NULL
);

CREATE TABLE clothes (
  ID      INTEGER PRIMARY KEY,
  power   REAL    NOT NULL,
  speed   REAL    NOT NULL,
  handing REAL    NOT NULL,
  price   INTEGER NOT NULL,
  lock    INTEGER NOT NULL,
  cname   TEXT    NOT NULL,
  ename   TEXT    NOT NULL
);

CREATE TABLE pants (
  ID      INTEGER PRIMARY KEY,
  power   REAL    NOT NULL,
  speed   REAL    NOT NULL,
  handing REAL    NOT NULL,
  price   INTEGER NOT NULL,
  lock    INTEGER NOT NULL,
  cname   TEXT    NOT NULL,
  ename   TEXT    NOT NULL
);

CREATE TABLE shoes (
  ID      INTEGER PRIMARY KEY,
  power   REAL    NOT NULL,
  speed   REAL    NOT NULL,
  handing REAL    NOT NULL,
  price   INTEGER NOT NULL,
  lock    INTEGER NOT NULL,
  cname   TEXT    NOT NULL,
  ename   TEXT    NOT NULL
);

CREATE TABLE racket (
  ID      INTEGER PRIMARY KEY,
  power   REAL    NOT NULL,
  speed   REAL    NOT NULL,
  handing REAL    NOT NULL,
  price   INTEGER NOT NULL,
  lock    INTEGER NOT NULL,
  cname   TEXT    NOT NULL,
  ename   TEXT    NOT NULL
);

CREATE TABLE config (
  gold    INTEGER NOT NULL,
  hat     INTEGER NOT NULL,
  clothes INTEGER NOT NULL,
  pants   INTEGER NOT NULL,
  shoes   INTEGER NOT NULL,
  racket  INTEGER NOT NULL,
  hero    INTEGER NOT NULL
);
