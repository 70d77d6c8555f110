-- Distribution network masters: routes, vehicles, dropping points and packers.

-- One row per route. The table has no unit_code: the route's unit is in
-- edition_master_edition, and a unit's routes are found by it. The route code
-- is typed and identifies the route over the whole table (agents, dropping
-- points and the route analysis tables point to it by code alone).
CREATE TABLE IF NOT EXISTS circ_edition (
  edition_code VARCHAR(20) NOT NULL,
  edition_name VARCHAR(100) NULL DEFAULT NULL,
  edition_master_edition VARCHAR(20) NULL DEFAULT NULL,
  edition_product_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (edition_code),
  KEY ix_circ_edition_unit (edition_master_edition, edition_product_code, edition_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per delivery vehicle of a unit and product; codes from the unit's
-- series "VEH_" + unit. vehicle_mal_name is the Malayalam name as typed.
-- Start time, number and type are free text.
CREATE TABLE IF NOT EXISTS circ_vehiclemaster (
  unit_code VARCHAR(20) NOT NULL,
  vehicle_code VARCHAR(20) NOT NULL,
  vehicle_name VARCHAR(100) NULL DEFAULT NULL,
  vehicle_product_code VARCHAR(20) NULL DEFAULT NULL,
  vehicle_mal_name VARCHAR(100) NULL DEFAULT NULL,
  vehicle_no VARCHAR(50) NULL DEFAULT NULL,
  vehicle_start_time VARCHAR(50) NULL DEFAULT NULL,
  vehicle_type VARCHAR(50) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, vehicle_code),
  KEY ix_circ_vehiclemaster_product (unit_code, vehicle_product_code, vehicle_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per dropping point of a unit and product, served by one vehicle
-- (drop_vehicle) on one route (drop_route); codes from the series "ROUTE_" + unit.
-- drop_priority is the point's place on its vehicle's run, lower first; a new
-- point takes the default until the vehicle's order is saved.
CREATE TABLE IF NOT EXISTS circ_droppingpoint (
  unit_code VARCHAR(20) NOT NULL,
  drop_code VARCHAR(20) NOT NULL,
  drop_name VARCHAR(100) NULL DEFAULT NULL,
  drop_vehicle VARCHAR(20) NULL DEFAULT NULL,
  drop_route VARCHAR(20) NULL DEFAULT NULL,
  drop_product_code VARCHAR(20) NULL DEFAULT NULL,
  drop_mal_drop_point VARCHAR(100) NULL DEFAULT NULL,
  drop_priority DECIMAL(18,6) NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, drop_code),
  KEY ix_circ_droppingpoint_vehicle (unit_code, drop_product_code, drop_vehicle, drop_priority)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per packer. Codes come from each unit's series "PKR_" + unit and an
-- edit finds the packer by code alone, so a code is unique over all units.
CREATE TABLE IF NOT EXISTS packermaster (
  unit_code VARCHAR(20) NOT NULL,
  packer_code VARCHAR(20) NOT NULL,
  packer_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (packer_code),
  KEY ix_packermaster_unit (unit_code, packer_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Routes of the older route screen, one row per typed route code. Routes in
-- use are the rows of circ_edition; nothing else reads this table.
CREATE TABLE IF NOT EXISTS routemaster (
  unit_code VARCHAR(20) NOT NULL,
  route_code VARCHAR(20) NOT NULL,
  route_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (route_code),
  KEY ix_routemaster_unit (unit_code, route_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Edition names by unit code (edition_code holds a unit code), read by the
-- older route screen; filled outside the program.
CREATE TABLE IF NOT EXISTS editionmaster (
  edition_code VARCHAR(20) NOT NULL,
  edition_name VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (edition_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
