-- Start-up, users and number series.

-- Released version of each application package; start-up compares this
-- program's version code with the row of package "circ". Rows come from outside.
CREATE TABLE IF NOT EXISTS versionmaster (
  pack_code VARCHAR(20) NOT NULL,
  version_code VARCHAR(20) NULL DEFAULT NULL,
  PRIMARY KEY (pack_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Named values kept in the database, one row per key; rows come from outside.
-- The key read by the system is "SUNDAYDAILY", the daily's Sunday rate per copy held as text.
CREATE TABLE IF NOT EXISTS settings (
  set_key VARCHAR(50) NOT NULL,
  set_val VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (set_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Number series: the next code of each series, by series id (a prefix and the
-- unit code, or a fixed id such as "COMB_NO"). The id is matched case-blind
-- ("dept_No" and "DEPT_NO" are one row). Rows come from outside; saves advance no_value.
CREATE TABLE IF NOT EXISTS numbersetup (
  no_id VARCHAR(30) NOT NULL,
  no_value VARCHAR(30) NULL DEFAULT NULL,
  PRIMARY KEY (no_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per user. user_id is unique over all units (one more than the largest
-- when a user is added) and is what created_by/modified_by everywhere record;
-- user_name is unique over all units. user_password holds the password hash.
-- user_admin, user_type and user_login_circ are set outside the program.
CREATE TABLE IF NOT EXISTS userdetails (
  unit_code VARCHAR(20) NOT NULL,
  user_id INT NOT NULL,
  user_name VARCHAR(100) NOT NULL,
  user_group_code VARCHAR(20) NULL DEFAULT NULL,
  user_password VARCHAR(255) NULL DEFAULT NULL,
  user_admin TINYINT NOT NULL DEFAULT 0,
  user_type TINYINT NOT NULL DEFAULT 0,
  user_login_circ INT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (user_id),
  UNIQUE KEY uq_userdetails_name (user_name),
  KEY ix_userdetails_unit (unit_code, user_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per user group. The code comes from the unit's series "GRP_" + unit
-- and is read without the unit, so it is unique over all units; the name is
-- unique within the owning unit.
CREATE TABLE IF NOT EXISTS usergroups (
  unit_code VARCHAR(20) NOT NULL,
  user_group_code VARCHAR(20) NOT NULL,
  user_group_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (user_group_code),
  KEY ix_usergroups_unit_name (unit_code, user_group_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The units each user may work in, one row per user and unit; rows come from outside.
CREATE TABLE IF NOT EXISTS unitaccess (
  user_id INT NOT NULL,
  unit_code VARCHAR(20) NOT NULL,
  PRIMARY KEY (user_id, unit_code),
  KEY ix_unitaccess_unit (unit_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The database accounts made for this database's users: one row of kind "site" (no
-- account, account_user empty) with the host pattern and TLS rule of every account,
-- and one account per program user (kind "user"), which belongs to the user's number
-- (account_user_id: one account per number, made once), with whether it holds the
-- administrators' role. Kind "login" is the pre-login account of an earlier version,
-- which sotrava-setup gives up. sotrava-setup and the account procedures keep it; no
-- program user's role may read or change it.
CREATE TABLE IF NOT EXISTS dbaccounts (
  account_user VARCHAR(128) NOT NULL,
  account_host VARCHAR(255) NOT NULL,
  account_kind VARCHAR(10) NOT NULL,
  account_tls TINYINT NOT NULL DEFAULT 0,
  account_admin TINYINT NOT NULL DEFAULT 0,
  account_user_id INT NULL,
  PRIMARY KEY (account_user),
  UNIQUE KEY ux_dbaccounts_user (account_user_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;
ALTER TABLE dbaccounts ADD COLUMN IF NOT EXISTS account_user_id INT NULL;
ALTER TABLE dbaccounts ADD UNIQUE KEY IF NOT EXISTS ux_dbaccounts_user (account_user_id);
