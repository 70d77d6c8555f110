-- Agents: one master row per agent of a unit, and one detail row per product
-- and scheme combination the agent takes.

-- One row per agent of a unit; the agent's products and schemes are in
-- circ_agentdetails. The serial number comes from the unit's series
-- "AGENT_" + unit and does not repeat across units: many readers join on
-- agent_serialno alone. agent_type is the position (from 0) of the agent's
-- type among the agenttypemaster rows (in type_serial order), not a type code.
-- agent_character holds the agent's character letters: those users give an
-- agent (at most 30) and those the character update adds (C, B, X, Y, Z, at most
-- five). agent_char is the update's work column: it keeps there an agent's own
-- letters, appends its five with concat() and copies the result back, so both
-- are 35 wide and neither statement overflows under strict mode.
-- The agent's thaluk and panchayath are kept here, its inspector on the detail
-- rows (agent_inspector_code).
CREATE TABLE IF NOT EXISTS circ_agentmaster (
  unit_code VARCHAR(20) NOT NULL,
  agent_serialno VARCHAR(20) NOT NULL,
  agent_name VARCHAR(100) NULL DEFAULT NULL,
  agent_type INT NOT NULL DEFAULT 0,
  Agent_add1 VARCHAR(200) NULL DEFAULT NULL,
  Agent_add2 VARCHAR(200) NULL DEFAULT NULL,
  Agent_add3 VARCHAR(200) NULL DEFAULT NULL,
  Agent_phone VARCHAR(50) NULL DEFAULT NULL,
  Agent_short_name VARCHAR(50) NULL DEFAULT NULL,
  agent_location VARCHAR(100) NULL DEFAULT NULL,
  agent_dob DATE NULL DEFAULT NULL,
  agent_use_malayalam TINYINT NOT NULL DEFAULT 0,
  agent_mal_name VARCHAR(100) NULL DEFAULT NULL,
  agent_mal_loc VARCHAR(100) NULL DEFAULT NULL,
  agent_exclusive TINYINT NOT NULL DEFAULT 0,
  agent_character VARCHAR(35) NULL DEFAULT '',
  agent_char VARCHAR(35) NULL DEFAULT '',
  agent_district_code VARCHAR(20) NULL DEFAULT NULL,
  agent_thaluk_code VARCHAR(20) NULL DEFAULT NULL,
  agent_panchayath_code VARCHAR(20) NULL DEFAULT NULL,
  agent_bureau_code VARCHAR(20) NULL DEFAULT NULL,
  agent_area_code VARCHAR(20) NULL DEFAULT NULL,
  agent_religion_code VARCHAR(20) NULL DEFAULT NULL,
  agent_caste_code VARCHAR(20) NULL DEFAULT NULL,
  agent_region VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, agent_serialno),
  UNIQUE KEY uq_circ_agentmaster_serialno (agent_serialno),
  KEY ix_circ_agentmaster_name (unit_code, agent_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A database made when both were 30 wide.
ALTER TABLE circ_agentmaster MODIFY COLUMN agent_character VARCHAR(35) NULL DEFAULT '';
ALTER TABLE circ_agentmaster MODIFY COLUMN agent_char VARCHAR(35) NULL DEFAULT '';

-- One row per agent and scheme combination (which fixes the product); no
-- audit columns. agent_code is the code users type (upper case, trimmed) and
-- that amendments, returns, receipts, journals, bills and insurance carry; it
-- belongs to one agent, so it is unique within unit, product and scheme.
-- Empty numbers are stored as 0. agent_area (sub-area) is left empty when an
-- agent is added; agent_use_flag, agent_bill_bonus and agent_onam_bonus are
-- set outside the program.
CREATE TABLE IF NOT EXISTS circ_agentdetails (
  unit_code VARCHAR(20) NOT NULL,
  agent_serialno VARCHAR(20) NOT NULL,
  agent_code VARCHAR(20) NOT NULL,
  agent_product_code VARCHAR(20) NOT NULL,
  agent_scheme_code VARCHAR(20) NOT NULL,
  agent_promoter_code VARCHAR(20) NULL DEFAULT NULL,
  agent_inspector_code VARCHAR(20) NULL DEFAULT NULL,
  agent_mgr_code VARCHAR(20) NULL DEFAULT NULL,
  agent_packer_code VARCHAR(20) NULL DEFAULT NULL,
  agent_dropping_point VARCHAR(20) NULL DEFAULT NULL,
  agent_mal_dropping_point VARCHAR(100) NULL DEFAULT NULL,
  agent_base_copy INT NOT NULL DEFAULT 0,
  agent_current_copy INT NOT NULL DEFAULT 0,
  agent_sec_deposit DECIMAL(18,6) NOT NULL DEFAULT 0,
  agent_op_bal DECIMAL(18,6) NOT NULL DEFAULT 0,
  agent_doj DATE NULL DEFAULT NULL,
  agent_ch_per TINYINT NOT NULL DEFAULT 0,
  agent_commission DECIMAL(18,6) NOT NULL DEFAULT 0,
  agent_sec_op_bal DECIMAL(18,6) NOT NULL DEFAULT 0,
  agent_route VARCHAR(20) NULL DEFAULT NULL,
  agent_salary TINYINT NOT NULL DEFAULT 0,
  agent_margin INT NOT NULL DEFAULT 0,
  agent_bonus TINYINT NOT NULL DEFAULT 0,
  agent_bill_print TINYINT NOT NULL DEFAULT 0,
  agent_disabled TINYINT NOT NULL DEFAULT 0,
  agent_status_date DATE NULL DEFAULT NULL,
  agent_slip TINYINT NOT NULL DEFAULT 0,
  agent_vehicle_code VARCHAR(20) NULL DEFAULT NULL,
  agent_area VARCHAR(20) NULL DEFAULT '',
  agent_use_flag TINYINT NOT NULL DEFAULT 0,
  agent_bill_bonus TINYINT NOT NULL DEFAULT 0,
  agent_onam_bonus TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (unit_code, agent_serialno, agent_scheme_code),
  UNIQUE KEY uq_circ_agentdetails_code (unit_code, agent_code, agent_product_code, agent_scheme_code),
  KEY ix_circ_agentdetails_serialno (agent_serialno),
  KEY ix_circ_agentdetails_scheme (unit_code, agent_product_code, agent_scheme_code),
  KEY ix_circ_agentdetails_route (unit_code, agent_product_code, agent_route),
  KEY ix_circ_agentdetails_promoter (unit_code, agent_product_code, agent_promoter_code),
  KEY ix_circ_agentdetails_vehicle (unit_code, agent_product_code, agent_vehicle_code, agent_dropping_point)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
