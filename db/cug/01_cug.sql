-- The staff phone directory of the closed user group, a database of its own
-- ("cug") kept outside the program and only read by the phone list.

-- One row per directory entry. unit is the staff unit (hr_unit.slno);
-- print "Y" lists the entry; cug_provider is the provider of the group plan.
CREATE TABLE IF NOT EXISTS `master` (
  phoneno VARCHAR(20) NULL DEFAULT NULL,
  name VARCHAR(100) NULL DEFAULT NULL,
  dept VARCHAR(100) NULL DEFAULT NULL,
  unit INT NULL DEFAULT NULL,
  `print` VARCHAR(1) NULL DEFAULT NULL,
  cug_provider INT NULL DEFAULT NULL,
  KEY ix_master_unit (unit),
  KEY ix_master_list (`print`, cug_provider)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per staff unit.
CREATE TABLE IF NOT EXISTS hr_unit (
  slno INT NOT NULL,
  unit_name VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (slno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
