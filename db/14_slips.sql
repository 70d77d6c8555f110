-- Despatch slips: the bundle slips of the current copies.

-- Slip work table: one row per bundle, rebuilt whole per unit and product by the
-- slip generation (the unit's rows of the product are deleted, then written
-- again); slno numbers the rows of one rebuild 1, 2, 3 ... in writing order.
-- Rows carry the user, day and time of the generation (created_*).
-- agent_mal_slip: 1 for a slip in Malayalam. The daily and weekly generators
-- write it; the Vesper paper's and the second daily's slips do not, and as their
-- names, places and dropping points are always the Malayalam texts, they default
-- to 1, so the Malayalam slip reports and trip sheets take them and the English
-- slip report leaves them out.
CREATE TABLE IF NOT EXISTS circ_slip (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) NOT NULL,
  agent_code VARCHAR(20) DEFAULT NULL,
  agent_name VARCHAR(100) DEFAULT NULL,
  agent_loc VARCHAR(100) DEFAULT NULL,
  agent_dropping_point VARCHAR(100) DEFAULT NULL,
  agent_route VARCHAR(100) DEFAULT NULL,
  agent_current_copies INT DEFAULT NULL,
  agent_max_copies INT DEFAULT NULL,
  agent_current_bundles INT DEFAULT NULL,
  agent_max_bundles INT DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  slno INT NOT NULL,
  agent_drop_code VARCHAR(20) DEFAULT NULL,
  agent_mal_slip TINYINT NOT NULL DEFAULT 1,
  PRIMARY KEY (unit_code, product_code, slno),
  KEY ix_slip_drop (unit_code, product_code, agent_drop_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
