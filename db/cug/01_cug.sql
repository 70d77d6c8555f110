-- The staff phone directory of the closed user group, a database of its own
-- ("cug") kept outside the program and only read by the phone list.

-- One row per directory entry. unit is the staff unit (hr_unit.slno);
-- print "Y" lists the entry; cug_provider is the provider of the group plan.
-- An entry has no key of its own: row_id is an invisible surrogate key (SELECT *
-- and inserts without a column list leave it out).
CREATE TABLE IF NOT EXISTS `master` (
  phoneno VARCHAR(20) NULL DEFAULT NULL,
  name VARCHAR(100) NULL DEFAULT NULL,
  dept VARCHAR(100) NULL DEFAULT NULL,
  unit INT NULL DEFAULT NULL,
  `print` VARCHAR(1) NULL DEFAULT NULL,
  cug_provider INT NULL DEFAULT NULL,
  row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (row_id),
  KEY ix_master_unit (unit),
  KEY ix_master_list (`print`, cug_provider)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- A table made before it had its key gets it.
ALTER TABLE `master` ADD COLUMN IF NOT EXISTS row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;

-- One row per staff unit.
CREATE TABLE IF NOT EXISTS hr_unit (
  slno INT NOT NULL,
  unit_name VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (slno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
